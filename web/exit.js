// Appended to the generated loader (--post-js). Once main has waited for the
// browser, its return ends nothing by itself with this toolchain: the page
// would keep a dead canvas. Keep the runtime alive while main runs and end it
// with main's own status when main returns.
addOnPostRun(function () {
  if (!Asyncify.currData) {
    return; // main returned without ever waiting: exit() has run already
  }
  runtimeKeepalivePush();
  Asyncify.whenDone().then(function (status) {
    runtimeKeepalivePop();
    try {
      exit(status);
    } catch (e) {
      if (!(e instanceof ExitStatus)) {
        throw e;
      }
    }
  });
});

// The page stops a game it cannot go on with through it.
Module['abort'] = abort;
