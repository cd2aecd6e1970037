/* Holds a file open the way a spreadsheet program holds the workbook it has
 * open: read and write, shared with nobody, or with readers ("read"). Prints
 * "held" once it has it and lets go when its standard input ends. For the
 * checks under Wine. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && wcscmp(argv[2], L"read") != 0)) {
    fputs("usage: hold_file FILE [read]\n", stderr);
    return 2;
  }
  const DWORD share = argc == 3 ? FILE_SHARE_READ : 0;
  HANDLE h = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, share, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "hold_file: cannot open the file (error %lu)\n", (unsigned long)GetLastError());
    return 1;
  }
  puts("held");
  fflush(stdout);
  while (getchar() != EOF) {
  }
  CloseHandle(h);
  return 0;
}
