/* The music test's sound meter: reads 16-bit little-endian samples from
   stdin until it ends and writes "LOUD TOTAL" to the file named by argv[1],
   LOUD counting the samples louder than 1% of full scale. */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  unsigned char buf[65536];
  unsigned long long loud = 0, total = 0;
  size_t n;
  int odd = -1;
  while ((n = fread(buf, 1, sizeof buf, stdin)) > 0) {
    for (size_t i = 0; i < n; ++i) {
      if (odd < 0) {
        odd = buf[i];
        continue;
      }
      int v = (short)(odd | (buf[i] << 8));
      odd = -1;
      ++total;
      if (v >= 328 || v <= -328)
        ++loud;
    }
  }
  FILE *out = fopen(argc > 1 ? argv[1] : "/dev/stdout", "w");
  if (out == NULL)
    return 1;
  fprintf(out, "%llu %llu\n", loud, total);
  return fclose(out) == 0 ? 0 : 1;
}
