/* Loaded with LD_PRELOAD into a program that draws through SDL2: writes, to the file named by
 * SWAP_TIMES_FILE, the milliseconds from each return of SDL_GL_SwapWindow to the next, one line a
 * frame, so two programs are timed the same way. Used by bench/frame_table. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapFn)(void*);

static FILE* out;
static double last = -1.0;
static unsigned long lines;

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1.0e6;
}

/* Opened at the first swap, so a process that never draws (a shell on the way) leaves it alone. */
static void Open(void) {
  static int tried;
  if (tried) return;
  tried = 1;
  const char* file = getenv("SWAP_TIMES_FILE");
  if (file == NULL || file[0] == '\0') return;
  out = fopen(file, "w");
  if (out == NULL) perror("swap_times_shim: SWAP_TIMES_FILE");
}

__attribute__((destructor)) static void Close(void) {
  if (out != NULL) fclose(out);
  out = NULL;
}

void SDL_GL_SwapWindow(void* window) {
  static SwapFn real;
  if (real == NULL) real = (SwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (real != NULL) real(window);
  Open();
  if (out == NULL) return;
  const double now = NowMs();
  if (last >= 0.0) {
    fprintf(out, "%.3f\n", now - last);
    /* Kept on disk every few frames, so a run that is stopped keeps nearly all of its frames. */
    if (++lines % 30 == 0) fflush(out);
  }
  last = now;
}
