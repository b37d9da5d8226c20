#include "module/type_sequence.h"

// No managed type is catalogued yet.
const TypeRegistration *const kTypeSequence = nullptr;
const size_t kTypeSequenceCount = 0;
