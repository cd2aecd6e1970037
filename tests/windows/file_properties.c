// What Windows tells of a program file, as Explorer's Properties show it:
// the version information's strings, how many icons the file carries, and
// its application manifest. usage: file_properties PROGRAM.exe
#include <stdio.h>
#include <windows.h>

// Converts text to UTF-8 in a 4096-byte buffer and writes it to standard output; when the text
// does not fit or cannot be converted, WideCharToMultiByte returns 0 and nothing is written.
static void print_utf8(const wchar_t* text) {
  char out[4096];
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, NULL, NULL);
  fputs(n > 0 ? out : "", stdout);
}

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
  // Static so the 64 KB buffer is not on the stack; version data larger than it, like a size of 0,
  // is reported as no version information.
  static BYTE info[65536];
  if (size == 0 || size > sizeof info || !GetFileVersionInfoW(argv[1], 0, size, info)) {
    puts("no version information");
  } else {
    const wchar_t* keys[] = {L"ProductName", L"ProductVersion", L"FileDescription", L"FileVersion", L"LegalCopyright",
                             L"CompanyName", L"OriginalFilename"};
    for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
      wchar_t query[128];
      // Each key is looked up under one fixed string table; a key absent there still prints its
      // name, with an empty value.
      swprintf(query, 128, L"\\StringFileInfo\\040904B0\\%ls", keys[i]);
      wchar_t* value = NULL;
      UINT length = 0;
      print_utf8(keys[i]);
      fputs(": ", stdout);
      if (VerQueryValueW(info, query, (void**)&value, &length) && value) print_utf8(value);
      putchar('\n');
    }
  }
  // With index -1 and no output arrays, ExtractIconExW returns how many icons the file holds.
  printf("icons: %u\n", ExtractIconExW(argv[1], -1, NULL, NULL, 0));
  // Loaded as data and image resources only, so none of the file's code runs.
  const HMODULE file = LoadLibraryExW(argv[1], NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  const HRSRC manifest = file ? FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : NULL;
  if (!manifest) {
    puts("no manifest");
    return 0;
  }
  const DWORD bytes = SizeofResource(file, manifest);
  const void* text = LockResource(LoadResource(file, manifest));
  fputs("manifest:\n", stdout);
  fwrite(text, 1, bytes, stdout);
  putchar('\n');
  return 0;
}
