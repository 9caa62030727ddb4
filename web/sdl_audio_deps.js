// SDL's emscripten audio calls these from its inline JavaScript, which
// cannot declare what it uses; the link keeps them because this says so.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$autoResumeAudioContext', '$dynCall');
