#include "platform/program_folder.h"

#ifdef _WIN32
#include <windows.h>

void useProgramFolder() {
  // Wide calls, so a folder name in any script works.
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
  if (length == 0 || length >= sizeof path / sizeof path[0]) {
    return; // the asset check then names the folder it looked in
  }
  for (DWORD i = length; i > 0; --i) {
    if (path[i - 1] == L'\\' || path[i - 1] == L'/') {
      path[i - 1] = L'\0';
      SetCurrentDirectoryW(path);
      return;
    }
  }
}

#else

void useProgramFolder() {}

#endif
