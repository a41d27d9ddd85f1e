// Runtime functions of the page's program that replace the toolchain's own.
mergeInto(LibraryManager.library, {
  // SDL hands its new audio context here to be resumed at the first touch;
  // the page resumes it itself, at the events that carry the player's
  // activation (hollowkey-page.js), so nothing is done here.
  $autoResumeAudioContext: function (ctx, elements) {},
});
