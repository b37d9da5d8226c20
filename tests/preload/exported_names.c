/* A C library of the usual build (default visibility) that defines names
 * the module exports itself: the domain's name, the host's not-ready text and
 * a reverse entry.  Loaded with RTLD_GLOBAL before the module, it comes first
 * in the process's look-up of those names; the module still reads and hands
 * out its own. */
#include <stdint.h>

const char *ZorvikDomainName = "ExportedNamesDomain";
const char *HostNotReady = "exported names: not ready";

/* The reverse entry of IAnimationFrame.disposal_method: answers 1 with a
 * value no disposal method has. */
int rwpPy_pafn_378835B7_IAnimationFrame_000_get_disposal_method(void *impl, int32_t *result, void **slots) {
    (void)impl;
    (void)slots;
    *result = -4242;
    return 1;
}
