#include "platform/program_folder.h"

#ifdef _WIN32
#include <windows.h>

namespace {

char folderName[4 * 32768];

} // namespace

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

const char *workingFolder() {
  wchar_t path[32768];
  const DWORD length = GetCurrentDirectoryW(sizeof path / sizeof path[0], path);
  if (length == 0 || length >= sizeof path / sizeof path[0]) {
    return nullptr;
  }
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, path, -1, folderName, sizeof folderName, nullptr, nullptr);
  return n > 0 ? folderName : nullptr;
}

#else

#include <climits>
#include <unistd.h>

namespace {

char folderName[PATH_MAX + 1];

} // namespace

void useProgramFolder() {}

const char *workingFolder() { return getcwd(folderName, sizeof folderName); }

#endif
