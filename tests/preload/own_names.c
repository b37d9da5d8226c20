/* A C library of the usual build (default visibility, its own names
 * interposable) whose names are also names of the module's internals: loaded
 * after the module with RTLD_GLOBAL, it keeps its own. */
#include <stddef.h>

void *PyDateTimeAPI = &PyDateTimeAPI;

int on_clr_exception(const char *type_name, const char *message) {
    return type_name == NULL && message == NULL ? 42 : 0;
}

/* 1 when both names answer this library's own. */
int own_names_kept(void) { return PyDateTimeAPI == (void *)&PyDateTimeAPI && on_clr_exception(NULL, NULL) == 42; }
