// Marks the C entry points a stand-in library exports; everything else in
// the libraries is built hidden.
#ifndef ZORVIK_STANDIN_COMMON_EXPORT_H
#define ZORVIK_STANDIN_COMMON_EXPORT_H

#define ZSTANDIN_EXPORT extern "C" __attribute__((visibility("default")))

#endif
