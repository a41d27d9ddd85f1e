// The game's sound in the page, played by the browser's own Web Audio: each
// clip decoded once (off the page's thread), each voice a buffer source on
// the browser's audio thread, looping there by itself. So a room that
// stands still with its music playing runs none of the game's code.
// The game plays, stops and asks through here (web/WebAudio.cpp); the page
// (hollowkey-page.js) wakes the context at the player's activation.
var hkSound = (function () {
  'use strict';

  var kVoices = 17;  // the music and sixteen effects at once, as the mixer has
  var audioContext = null, master = null;
  var clips = {};     // clip -> Promise of its decoded buffer
  var voices = {};    // id -> { gain, source, done }
  var playing = 0;
  var next = 1;
  var level = { volume: 1, muted: false };
  var paused = false, resumeOnUnpause = false;
  var decoding = {};  // clip -> the game's own decode: { buffer, at, ok, fail }

  // The page's one audio context, made at the first ask (null without Web
  // Audio). A context made outside the player's activation starts
  // suspended; wake() resumes it at the first touch.
  function context() {
    if (audioContext) return audioContext;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    audioContext = new Context({ latencyHint: 'playback' });
    master = audioContext.createGain();
    master.connect(audioContext.destination);
    applyLevel();
    return audioContext;
  }

  function applyLevel() {
    if (master) master.gain.value = level.muted ? 0 : Math.min(Math.max(level.volume, 0), 1);
  }

  // Inside an event that carries the player's activation.
  function wake() {
    var ctx = context();
    if (!ctx || paused) return;
    if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(function () {});
  }

  function finish(id) {
    var v = voices[id];
    if (!v || v.done) return;
    v.done = true;
    --playing;
    if (v.source) {
      v.source.onended = null;
      try { v.source.stop(); } catch (e) { /* never started */ }
      v.source.disconnect();
    }
    v.gain.disconnect();
    delete voices[id];
  }

  // A decode the browser refused, said once per clip (as a read error is).
  function refused(clip, error) {
    hkPage.log(2, 'Sound ' + clip + ' could not be read: ' + (error && error.message || error || 'not decodable'));
  }

  return {
    context: context,
    wake: wake,
    // The clip's file, handed over once: decoded now, played when asked.
    has: function (clip) { return clip in clips; },
    decode: function (clip, bytes) {
      var ctx = context();
      if (!ctx) return false;
      // The callback form: older Safari's decodeAudioData returns nothing.
      // A format the browser does not know the game decodes itself.
      clips[clip] = new Promise(function (ok, fail) {
        var p = ctx.decodeAudioData(bytes.buffer, ok, fail);
        if (p && p.catch) p.catch(function () {});
      }).catch(function (e) {
        return new Promise(function (ok, fail) {
          decoding[clip] = { buffer: null, at: 0, ok: ok, fail: function () { fail(e); } };
          Module.ccall('hk_web_sound_decode', null, ['string'], [clip]);
        });
      });
      clips[clip].catch(function (e) { refused(clip, e); });
      return true;
    },
    pcmBegin: function (clip, channels, rate, frames) {
      var d = decoding[clip];
      if (d && channels > 0 && frames > 0) d.buffer = context().createBuffer(channels, frames, rate);
    },
    // One block of every channel (views of the game's memory, copied now).
    pcmBlock: function (clip, blocks) {
      var d = decoding[clip];
      if (!d || !d.buffer) return;
      var frames = Math.min(blocks[0].length, d.buffer.length - d.at);
      for (var c = 0; c < blocks.length && c < d.buffer.numberOfChannels; ++c)
        d.buffer.getChannelData(c).set(blocks[c].subarray(0, frames), d.at);
      d.at += frames;
    },
    pcmEnd: function (clip, ok) {
      var d = decoding[clip];
      if (!d) return;
      delete decoding[clip];
      if (ok && d.buffer) d.ok(d.buffer); else d.fail();
    },
    // A new voice of a handed clip: its id, 0 when every voice is busy.
    play: function (clip, loop, volume) {
      var ctx = context();
      if (!ctx || !(clip in clips) || playing >= kVoices) return 0;
      var id = next++;
      var v = { gain: ctx.createGain(), source: null, done: false };
      v.gain.gain.value = Math.min(Math.max(volume, 0), 1);
      v.gain.connect(master);
      voices[id] = v;
      ++playing;
      // Until decoded the voice counts as playing, as a mixer's would.
      clips[clip].then(function (buffer) {
        if (v.done) return;
        var source = ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.connect(v.gain);
        source.onended = function () { finish(id); };
        v.source = source;
        source.start();
      }, function () { finish(id); });
      return id;
    },
    stop: function (id) { finish(id); },
    isPlaying: function (id) { return id in voices; },
    level: function (volume, muted) {
      level.volume = volume;
      level.muted = muted;
      applyLevel();
    },
    // The app away: every voice holds where it is, and goes on from there.
    pause: function (on) {
      if (on === paused) return;
      paused = on;
      var ctx = audioContext;
      if (!ctx) return;
      if (on) {
        resumeOnUnpause = ctx.state === 'running';
        if (resumeOnUnpause) ctx.suspend().catch(function () {});
      } else if (resumeOnUnpause) {
        ctx.resume().catch(function () {});
      }
    },
    // For tests and tools: the voices playing (or waiting for their decode),
    // the master gain, a clip's decoded buffer (a Promise, or null).
    voices: function () { return playing; },
    gain: function () { return master ? master.gain.value : null; },
    decoded: function (clip) { return clips[clip] || null; }
  };
})();
