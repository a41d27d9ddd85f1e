// The Node runs of the web build see the process's environment as the
// native program does (emscripten starts with an environment of its own).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
