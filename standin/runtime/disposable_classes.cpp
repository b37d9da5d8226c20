// The managed wrapper classes of DisposableObject and DataStreamSupporter.
// A new DisposableObject is a plain one; the data-stream entries act on the
// stand-in's raster images.
#include "standin/runtime/image_entries.h"

namespace zstandin {

namespace {

constexpr const char *kDisposableClass = kDisposableObjectClass.name;
constexpr const char *kDataStreamClass = kDataStreamSupporterClass.name;
using DataStreamEntries = SharedImageEntries<kDataStreamSupporterClass>;

void *ctor_000_DisposableObject() {
    ManagedCall call(kDisposableClass, __func__);
    return call.intercepted() ? nullptr
                              : handles().add(std::make_shared<DisposableObject>(class_type(kDisposableObjectClass)));
}

int32_t get_Disposed(void *self) {
    ManagedCall call(kDisposableClass, __func__);
    return truth(guarded(
        [&] { return instance_of<DisposableObject>(call, self, kDisposableObjectClass, true)->is_disposed(); }));
}

void call_001_Save(void *self, const VariantArg *stream) {
    ManagedCall call(kDataStreamClass, __func__);
    save_to_stream(call, self, kDataStreamSupporterClass, stream);
}

void call_002_Save(void *self, const PyStringArg *file_path) {
    ManagedCall call(kDataStreamClass, __func__);
    save_to_path(call, self, kDataStreamSupporterClass, file_path, true);
}

void call_003_Save(void *self, const PyStringArg *file_path, int32_t over_write) {
    ManagedCall call(kDataStreamClass, __func__);
    save_to_path(call, self, kDataStreamSupporterClass, file_path, over_write != 0);
}

void call_000_SaveToStream(void *self, const VariantArg *stream) {
    ManagedCall call(kDataStreamClass, __func__);
    save_to_stream(call, self, kDataStreamSupporterClass, stream);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kDisposableClass, ctor_000_DisposableObject),
    ZSTANDIN_METHOD(kDisposableClass, get_Disposed),
    ZSTANDIN_ENTRY_OF(DataStreamEntries, call_000_Save),
    ZSTANDIN_METHOD(kDataStreamClass, call_001_Save),
    ZSTANDIN_METHOD(kDataStreamClass, call_002_Save),
    ZSTANDIN_METHOD(kDataStreamClass, call_003_Save),
    ZSTANDIN_ENTRY_OF(DataStreamEntries, call_000_CacheData),
    ZSTANDIN_METHOD(kDataStreamClass, call_000_SaveToStream),
    ZSTANDIN_ENTRY_OF(DataStreamEntries, get_IsCached),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
