// The managed wrapper classes of the TIFF readers, writers and their
// factory (tiff_streams.h).  The derived readers and writers have their
// constructors only: every read and write entry is their base's, on their
// objects.
#include <cstring>
#include <type_traits>

#include "standin/runtime/byte_result.h"
#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_array_codecs.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/stream_memory.h"
#include "standin/runtime/tiff_streams.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

// A reference to the base reader's descriptor, not a copy. The read entries below pass this class
// to instance_of and its name to ManagedCall, so an object of a derived reader class goes through
// the same entries and is reported under the base's name.
constexpr const ManagedClass &kReader = kManaged_81892DD3;
constexpr const ManagedClass &kWriter = kManaged_D3308D22;
constexpr const ManagedClass &kFactory = kManaged_F001C5CA;
constexpr const ManagedClass &kRational = kManaged_22AD6229;
constexpr const ManagedClass &kSRational = kManaged_B9AFEB3A;
// The two argument kinds that for_each_item reads through typed_python_items. An argument of
// another kind is taken as a handle to a managed array.
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;
// These are the TIFF byte order marks as numbers: 19789 is 0x4D4D ("MM") and 18761 is 0x4949
// ("II"). Both bytes of a mark are equal, so the number is the same whichever way round the mark
// was read.
constexpr uint16_t kBigEndian = 19789, kLittleEndian = 18761;

// Builds the fault and leaves the throwing to the caller. The parameter name becomes part of the
// message, so it must be the name the managed signature uses, not the C++ one.
ManagedFault null_argument(const char *parameter) {
    return {"System.ArgumentNullException", std::string("Value cannot be null. (Parameter '") + parameter + "')"};
}

ManagedFault out_of_range() {
    return {"System.ArgumentOutOfRangeException", "Specified argument was out of the range of valid values."};
}

// Shared by copied_part, for a part that does not lie in the lent buffer, and by
// call_000_ReadBytes, for a target range that does not fit.
ManagedFault bad_part() {
    return {"System.ArgumentException", "Offset and length were out of bounds for the array or count is greater "
                                        "than the number of elements from index to the end of the source collection."};
}

// ---- values at their width ----

template <typename T> using Word = std::conditional_t<sizeof(T) == 1, uint8_t,
                                   std::conditional_t<sizeof(T) == 2, uint16_t,
                                   std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

// Assembles the value by shifts, so the result depends on neither the host's byte order nor the
// alignment of `bytes`. The bytes 01 02 read as uint16_t give 0x0102 = 258 big-endian and 0x0201 =
// 513 little-endian. It reads sizeof(T) bytes unchecked; the caller must have them.
template <typename T> T decode(const uint8_t *bytes, bool big_endian) {
    Word<T> word = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        const size_t shift = 8 * (big_endian ? sizeof(T) - 1 - i : i);
        // The byte is widened to the word before the shift, because an eight-byte value shifts by
        // up to 56 bits, more than an int holds. The outer casts bring one- and two-byte words
        // back from the int that the arithmetic promotes them to.
        word = static_cast<Word<T>>(word | static_cast<Word<T>>(static_cast<Word<T>>(bytes[i]) << shift));
    }
    T value;
    // Copies the bit pattern instead of converting the number, which is what makes one routine
    // serve floats and signed types. The bytes FF FF as int16_t make the word 65535 here and come
    // out as -1. Word<T> has the size of T for the one, two, four and eight byte types used here.
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// The inverse of decode. It appends to `out` and never clears it, so runs and rationals are made
// by calling it once for each number, with no padding between them.
template <typename T> void encode(std::vector<uint8_t> &out, T value, bool big_endian) {
    Word<T> word;
    std::memcpy(&word, &value, sizeof value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        // The shift of the byte stored at place i: a four-byte value uses 24, 16, 8, 0 big-endian
        // and 0, 8, 16, 24 little-endian. The number 1 as uint32_t thus becomes 00 00 00 01 or 01
        // 00 00 00. It must stay the same formula as in decode, or written values no longer read
        // back.
        const size_t shift = 8 * (big_endian ? sizeof(T) - 1 - i : i);
        out.push_back(static_cast<uint8_t>(word >> shift));
    }
}

// ---- rationals: a model object's two words ----

template <typename W> const ManagedClass &rational_class() { return std::is_signed_v<W> ? kSRational : kRational; }

// The signedness of W picks the class, and the two words go into the fields behind the model's
// setters. The fraction is stored as given: it is not reduced, and a zero denominator is kept.
template <typename W> std::shared_ptr<ManagedObject> new_rational(W nominator, W denominator) {
    auto rational = std::make_shared<ModelObject>(class_type(rational_class<W>()), false);
    store_number(*property_field(*rational, "set_Nominator", true), nominator);
    store_number(*property_field(*rational, "set_Denominator", true), denominator);
    return rational;
}

// Writes what decode_rational reads: the nominator, then the denominator, each in the byte order
// by itself. The object may be null here, since item_object gives null for an array item that
// holds no object.
template <typename W> void encode_rational(std::vector<uint8_t> &out, const std::shared_ptr<ManagedObject> &object,
                                           bool big_endian) {
    if (!object) {
        throw ManagedFault{"System.NullReferenceException", "Object reference not set to an instance of an object."};
    }
    const ManagedClass &owner = rational_class<W>();
    // The class is checked before the fields are looked up, so an object of some other class
    // raises a cast fault naming both types and adds nothing to `out`.
    if (!accepts(owner, *object->runtime_type())) {
        throw ManagedFault{"System.InvalidCastException", "Unable to cast object of type '" +
                                                              object->runtime_type()->full_name() + "' to type '" +
                                                              owner.type_name + "'."};
    }
    // The order of these two calls is the stored layout. One half as uint32_t, big-endian, is 00
    // 00 00 01 00 00 00 02.
    encode(out, number_of<W>(property_field(*object, "get_Nominator", false)), big_endian);
    encode(out, number_of<W>(property_field(*object, "get_Denominator", false)), big_endian);
}

// A value of an array: a number of any kind, converted; a rational as it is.
template <typename T> T item_number(const GenericItem &item) {
    // A whole number is cast to T, and an integer T narrower than the value keeps its low bits:
    // 300 (0x12C) as int8_t gives 44 (0x2C). The cast itself raises nothing.
    if (const auto *whole = std::get_if<int64_t>(&item.value)) {
        return static_cast<T>(*whole);
    }
    if (const auto *unsigned_whole = std::get_if<uint64_t>(&item.value)) {
        return static_cast<T>(*unsigned_whole);
    }
    // Real items end here, mostly for the float and double runs. A float run rounds each double to
    // the nearest float it can hold.
    if (const auto *real = std::get_if<double>(&item.value)) {
        return static_cast<T>(*real);
    }
    // Reached when the item holds none of the three number kinds, for example an object. The fault
    // leaves through write_with, so the items encoded before this one are not written either.
    throw ManagedFault{"System.InvalidCastException", "Specified cast is not valid."};
}

// An item of another kind gives null, the same as an item holding a null object. encode_rational
// then raises one and the same null reference fault for both.
std::shared_ptr<ManagedObject> item_object(const GenericItem &item) {
    const auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&item.value);
    return object != nullptr ? *object : nullptr;
}

// each(item) over an array argument of the code: a managed array of it, or a
// Python list's or sequence's items read through the code's typed tables.
template <typename Each> void for_each_item(const ManagedCall &call, const VariantArg *arg, const char *code_name,
                                            Each each) {
    // The code is looked up by name on each call. Its address matters below, where a managed array
    // is recognised by it.
    const GenericCode *code = find_generic_code(code_name);
    if (code == nullptr) {
        throw ManagedFault{"System.NotSupportedException", std::string("no generic code ") + code_name};
    }
    if (arg->kind == kPythonList || arg->kind == kPythonSequence) {
        // The whole list or sequence is converted before the first each() runs, so a bad item at
        // the end is found before anything has been encoded.
        std::optional<std::vector<GenericItem>> items = typed_python_items(call, *code, *arg);
        if (!items) {
            // An empty result means that the reading has raised already. AlreadyRaised unwinds to
            // guarded without putting a second fault over the first.
            throw AlreadyRaised{};
        }
        for (const GenericItem &item : *items) {
            each(item);
        }
        return;
    }
    // Tested after the Python kinds, so an empty list counts as an empty array and not as a null
    // one. The parameter is called "data" for all the callers, as the array writes share that
    // name.
    if (arg->value == nullptr) {
        throw null_argument("data");
    }
    std::shared_ptr<ManagedObject> object = call.instance(arg->value);
    if (!object) {
        throw AlreadyRaised{};
    }
    auto array = std::dynamic_pointer_cast<GenericArray>(object);
    // The array must be of exactly this code, compared by the address of its GenericCode. Managed
    // arrays are not converted between element types: an array of int32_t items passed to a
    // uint32_t write raises, although its numbers might fit. Python items, in contrast, are
    // converted by the typed tables.
    if (!array || &array->code != code) {
        throw ManagedFault{"System.InvalidCastException", "Specified cast is not valid."};
    }
    for (const GenericItem &item : array->items) {
        each(item);
    }
}

// ---- arguments ----

std::shared_ptr<StreamContainer> container_argument(const ManagedCall &call, const void *handle,
                                                    const char *parameter) {
    // The null handle is refused here so that the fault can carry the parameter's name: "writer"
    // for the writer constructors, "stream" for the reader constructors and the factory. Callers
    // use the returned container without testing it.
    if (handle == nullptr) {
        throw null_argument(parameter);
    }
    return instance_of<StreamContainer>(call, handle, kManaged_86184F6B);
}

// The bytes of a lent buffer from `start` (`length` of them; a negative
// length: to the end), copied during the call: the caller may change the
// buffer after it.  The bounds are checked before any arithmetic on them.
std::vector<uint8_t> copied_part(const BytesArg *data, int32_t start, int32_t length) {
    // A missing buffer counts as a buffer of length zero, so None with start 0 and a negative or
    // zero length gives no bytes, while start 1 raises. The int64_t keeps the sums below free of
    // overflow for any int32_t start and length.
    const int64_t whole = data != nullptr && data->data != nullptr ? data->length : 0;
    // A start equal to the length is allowed and gives an empty part. Only a start beyond it, or a
    // negative one, raises.
    if (start < 0 || start > whole) {
        throw bad_part();
    }
    const int64_t count = length < 0 ? whole - start : length;
    // Compares the count with what is left after the start. In a buffer of 10 bytes with start 4,
    // a length of -1 becomes 6, a length of 6 passes and a length of 7 raises.
    if (count > whole - start) {
        throw bad_part();
    }
    // An empty buffer is turned into a null pointer, and the next line then returns an empty
    // vector without doing arithmetic on a pointer that may point at nothing.
    const auto *bytes = static_cast<const uint8_t *>(whole > 0 ? data->data : nullptr);
    return bytes != nullptr ? std::vector<uint8_t>(bytes + start, bytes + start + count) : std::vector<uint8_t>();
}

// The Python object is made by the builder found in the registrations. Until one has been
// registered this returns null and raises nothing itself.
PyObject *bytearray_of(const std::vector<uint8_t> &data) {
    py_bytes_builder_fn build = registrations().bytes_builder;
    return build != nullptr ? build(data.data(), static_cast<int32_t>(data.size())) : nullptr;
}

// ---- constructors of every reader and writer class ----

template <const ManagedClass &C> void *new_reader_of(const char *entry, const BytesArg *data, int32_t start,
                                                     int32_t length) {
    // The ManagedCall is made outside the guard and lives through the whole construction. An
    // intercepted call throws AlreadyRaised before the arguments are looked at, so the buffer is
    // neither checked nor copied then.
    ManagedCall call(C.name, entry);
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        // The reader is given a vector of its own, so it can outlive the lent buffer. The class C
        // goes with it, which lets one C++ type stand for the four managed reader classes.
        return std::make_shared<TiffReader>(C, copied_part(data, start, length));
    }));
}

// Unlike the buffer form, this hands the reader the container itself, as a shared pointer, and
// copies no bytes here. The reader shares the container with whoever else holds it.
template <const ManagedClass &C> void *new_reader_over(const char *entry, void *container) {
    ManagedCall call(C.name, entry);
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        return std::make_shared<TiffReader>(C, container_argument(call, container, "stream"));
    }));
}

// The writer shares its container in the same way. The parameter is named "writer" in a null
// fault, where the factory says "stream" for the same kind of argument.
template <const ManagedClass &C> void *new_writer(const char *entry, void *container) {
    ManagedCall call(C.name, entry);
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        return std::make_shared<TiffWriter>(C, container_argument(call, container, "writer"));
    }));
}

// A reader class's four constructors by their numbers: over the whole
// buffer, over a container, from a start index, over a window.
#define ZSTANDIN_READER_CTORS(C, NAME, WHOLE, OVER, FROM, PART)                                                      \
    void *ctor_##WHOLE##_##NAME(const BytesArg *d) { return new_reader_of<C>(__func__, d, 0, -1); }                 \
    void *ctor_##OVER##_##NAME(void *c) { return new_reader_over<C>(__func__, c); }                                 \
    void *ctor_##FROM##_##NAME(const BytesArg *d, int32_t s) { return new_reader_of<C>(__func__, d, s, -1); }       \
    void *ctor_##PART##_##NAME(const BytesArg *d, int32_t s, int32_t n) { return new_reader_of<C>(__func__, d, s, n); }
// The numbers are not in the same order for all classes. The first two classes have the container
// form at 003 and the start and window forms at 001 and 002; the BigTiff classes have the
// container form at 001. So ctor_001_TiffStreamReader takes a buffer and a start, but
// ctor_001_BigTiffReader takes a container. A wrong number here would give an entry the arguments
// of another form. A length of -1 means to the end of the buffer.
ZSTANDIN_READER_CTORS(kManaged_81892DD3, TiffStreamReader, 000, 003, 001, 002)
ZSTANDIN_READER_CTORS(kManaged_44049037, TiffBigEndianStreamReader, 000, 003, 001, 002)
ZSTANDIN_READER_CTORS(kManaged_A14FA7E8, BigTiffReader, 000, 001, 002, 003)
ZSTANDIN_READER_CTORS(kManaged_8E346F3D, BigTiffReaderBE, 000, 001, 002, 003)
#undef ZSTANDIN_READER_CTORS

void *ctor_000_TiffStreamWriter(void *c) { return new_writer<kManaged_D3308D22>(__func__, c); }
// The function's own name is passed on through __func__ as the entry's name, so renaming one of
// these functions changes the name its ManagedCall is made with, and the method table's string
// must follow.
void *ctor_000_TiffBigEndianStreamWriter(void *c) { return new_writer<kManaged_E650208C>(__func__, c); }
void *ctor_000_BigTiffWriter(void *c) { return new_writer<kManaged_F3F60638>(__func__, c); }
void *ctor_000_BigTiffWriterBE(void *c) { return new_writer<kManaged_3CFA3D18>(__func__, c); }

// ---- reads ----

template <typename Operation> auto on_reader(const ManagedCall &call, const void *self, Operation operation) {
    // The pointer that instance_of returns lives until the whole expression is done, so the reader
    // stays alive while the operation runs. The result is an optional, empty after a raise, and
    // each caller turns that into its own return value.
    return guarded([&] { return operation(*instance_of<TiffReader>(call, self, kReader)); });
}

// decode does not check how many bytes it has, so it relies on `exactly` to give the full width of
// T. The vector is a temporary, and its data is used within the same expression. or_default
// supplies the return value when the read has raised.
template <typename T> T read_one(const char *entry, void *self, int64_t position) {
    ManagedCall call(kReader.name, entry);
    return or_default(on_reader(call, self, [&](TiffReader &reader) {
        return decode<T>(reader.exactly(position, sizeof(T)).data(), reader.big_endian());
    }));
}

template <typename T> void *read_run(const char *entry, void *self, int64_t position, int64_t count,
                                     const char *code) {
    ManagedCall call(kReader.name, entry);
    return new_handle(on_reader(call, self, [&](TiffReader &reader) {
        // Limits the run to the bytes an int32_t can count. The limit is divided instead of the
        // count being multiplied, so a huge count cannot overflow: for double the largest count is
        // 2147483647 / 8 = 268435455. The cast keeps the division signed, after the negative
        // counts have been refused.
        if (count < 0 || count > std::numeric_limits<int32_t>::max() / static_cast<int64_t>(sizeof(T))) {
            throw out_of_range();
        }
        // The bytes are fetched before the array is made, so a read that fails builds no array.
        std::vector<uint8_t> bytes = reader.exactly(position, count * static_cast<int64_t>(sizeof(T)));
        std::shared_ptr<GenericArray> array = new_generic_array(code, static_cast<size_t>(count));
        if (!array) {
            throw ManagedFault{"System.NotSupportedException", std::string("no array of code ") + code};
        }
        for (int64_t i = 0; i < count; ++i) {
            // Item i starts i widths into the bytes: the fourth int16_t (i = 3) at byte 6. With a
            // count of zero the loop does not run and an empty array is returned, not null.
            array->items[static_cast<size_t>(i)] = number_item(decode<T>(bytes.data() + i * sizeof(T), reader.big_endian()));
        }
        return array;
    }));
}

// Each word is decoded by itself; the pair is never swapped as one eight-byte value. Big-endian 00
// 00 00 48 00 00 00 01 gives 72 over 1, and the little-endian form of it is 48 00 00 00 01 00 00
// 00, with the nominator still first.
template <typename W> std::shared_ptr<ManagedObject> decode_rational(const uint8_t *bytes, bool big_endian) {
    return new_rational<W>(decode<W>(bytes, big_endian), decode<W>(bytes + sizeof(W), big_endian));
}

// W is a four-byte type in both uses below, so a rational takes eight bytes from `position`. All
// of them are fetched in one read, before the object is made.
template <typename W> void *read_rational(const char *entry, void *self, int64_t position) {
    ManagedCall call(kReader.name, entry);
    return new_handle(on_reader(call, self, [&](TiffReader &reader) {
        return decode_rational<W>(reader.exactly(position, 2 * sizeof(W)).data(), reader.big_endian());
    }));
}

template <typename W> void *read_rationals(const char *entry, void *self, int64_t position, int64_t count,
                                           const char *code) {
    ManagedCall call(kReader.name, entry);
    return new_handle(on_reader(call, self, [&](TiffReader &reader) {
        // The same limit as in read_run, with both words counted in the item's size: 2147483647 /
        // 8 = 268435455 rationals at most.
        if (count < 0 || count > std::numeric_limits<int32_t>::max() / static_cast<int64_t>(2 * sizeof(W))) {
            throw out_of_range();
        }
        std::vector<uint8_t> bytes = reader.exactly(position, count * static_cast<int64_t>(2 * sizeof(W)));
        std::shared_ptr<GenericArray> array = new_generic_array(code, static_cast<size_t>(count));
        if (!array) {
            throw ManagedFault{"System.NotSupportedException", std::string("no array of code ") + code};
        }
        for (int64_t i = 0; i < count; ++i) {
            // Each item gets a new rational object of its own, so changing one of them later
            // touches no other. Item 2 starts at byte 16.
            array->items[static_cast<size_t>(i)].value =
                decode_rational<W>(bytes.data() + i * 2 * sizeof(W), reader.big_endian());
        }
        return array;
    }));
}

// Fills `count` bytes of the lent buffer from `index` with what lies at
// `position` (fewer at the end): the count stored.
int64_t call_000_ReadBytes(void *self, const BytesArg *array, int32_t index, int64_t position, int64_t count) {
    ManagedCall call(kReader.name, __func__);
    return or_default(on_reader(call, self, [&](TiffReader &reader) -> int64_t {
        // A missing buffer is an error here, unlike in copied_part, where it counts as empty: the
        // caller expects bytes to be stored in it.
        if (array == nullptr || array->data == nullptr) {
            throw null_argument("array");
        }
        // The length is widened first, so the subtraction cannot overflow. With 10 bytes and index
        // 4, a count of 6 fits and 7 raises. Index 10 with count 0 passes, but index 12 raises
        // even with count 0, as -2 is less than 0.
        if (index < 0 || count < 0 || int64_t{array->length} - index < count) {
            throw bad_part();
        }
        std::vector<uint8_t> bytes = reader.available(position, count);
        if (!bytes.empty()) { // past the end nothing is read, and an empty vector may have no data
            // The cast is needed because BytesArg holds its data as const, while this entry stores
            // into it. The caller must therefore lend a writable buffer. Bytes before `index` and
            // after the copied part are left as they were.
            std::memcpy(static_cast<uint8_t *>(const_cast<void *>(array->data)) + index, bytes.data(), bytes.size());
        }
        return static_cast<int64_t>(bytes.size());
    }));
}

// Gives the bytes as a new Python object instead of filling a buffer, and passes position and
// count on to the reader as they come. The object is built after the guarded read has finished,
// and the result is null when the read raised.
PyObject *call_001_ReadBytes(void *self, int64_t position, int64_t count) {
    ManagedCall call(kReader.name, __func__);
    auto bytes = on_reader(call, self, [&](TiffReader &reader) { return reader.available(position, count); });
    return bytes ? bytearray_of(*bytes) : nullptr;
}

// The type argument decides how many bytes are read at `p`: eight here, four for float. The
// reader's class has no part in the width, only the byte order it reports does.
double call_000_ReadDouble(void *self, int64_t p) { return read_one<double>(__func__, self, p); }
float call_000_ReadFloat(void *self, int64_t p) { return read_one<float>(__func__, self, p); }
// One- and two-byte results leave the rest of the register set.
ByteResult call_000_ReadSByte(void *self, int64_t p) {
    // The signed value goes through uint8_t first, so that it is not widened with its sign: -1 is
    // passed on as 255, the same eight bits.
    return byte_result(static_cast<uint8_t>(read_one<int8_t>(__func__, self, p)));
}
WordResult call_000_ReadSShort(void *self, int64_t p) {
    // As for the signed byte, the conversion to uint16_t keeps the bits: -1 is passed on as 65535.
    return word_result(static_cast<uint16_t>(read_one<int16_t>(__func__, self, p)));
}
WordResult call_000_ReadUShort(void *self, int64_t p) { return word_result(read_one<uint16_t>(__func__, self, p)); }
int32_t call_000_ReadSInt(void *self, int64_t p) { return read_one<int32_t>(__func__, self, p); }
uint32_t call_000_ReadUInt(void *self, int64_t p) { return read_one<uint32_t>(__func__, self, p); }
int64_t call_000_ReadLong(void *self, int64_t p) { return read_one<int64_t>(__func__, self, p); }
uint64_t call_000_ReadULong(void *self, int64_t p) { return read_one<uint64_t>(__func__, self, p); }

// The element type and the array's code belong together and must be changed together. The write
// entries use the same pairs, double with "23DE84C0" for instance, so an array returned by a read
// is accepted by the write of the same type.
void *call_000_ReadDoubleArray(void *s, int64_t p, int64_t n) { return read_run<double>(__func__, s, p, n, "23DE84C0"); }
void *call_000_ReadFloatArray(void *s, int64_t p, int64_t n) { return read_run<float>(__func__, s, p, n, "A4A4219C"); }
void *call_000_ReadSByteArray(void *s, int64_t p, int64_t n) { return read_run<int8_t>(__func__, s, p, n, "F74F45EF"); }
void *call_000_ReadSShortArray(void *s, int64_t p, int64_t n) { return read_run<int16_t>(__func__, s, p, n, "FAEE3A42"); }
void *call_000_ReadSIntArray(void *s, int64_t p, int64_t n) { return read_run<int32_t>(__func__, s, p, n, "1C150A13"); }
void *call_000_ReadLongArray(void *s, int64_t p, int64_t n) { return read_run<int64_t>(__func__, s, p, n, "BF619653"); }
void *call_000_ReadUShortArray(void *s, int64_t p, int64_t n) { return read_run<uint16_t>(__func__, s, p, n, "4FC011C9"); }
void *call_000_ReadUIntArray(void *s, int64_t p, int64_t n) { return read_run<uint32_t>(__func__, s, p, n, "A987E49E"); }
void *call_000_ReadULongArray(void *s, int64_t p, int64_t n) { return read_run<uint64_t>(__func__, s, p, n, "AA81E28F"); }
// The type argument settles two things at once: how the words are decoded and, by its signedness,
// the class of the object returned.
void *call_000_ReadRational(void *s, int64_t p) { return read_rational<uint32_t>(__func__, s, p); }
void *call_000_ReadSRational(void *s, int64_t p) { return read_rational<int32_t>(__func__, s, p); }
void *call_000_ReadRationalArray(void *s, int64_t p, int64_t n) {
    return read_rationals<uint32_t>(__func__, s, p, n, "1B67E715");
}
void *call_000_ReadSRationalArray(void *s, int64_t p, int64_t n) {
    return read_rationals<int32_t>(__func__, s, p, n, "F02F20AC");
}

// A container over a copy of the bytes from `start`.
void *call_000_ToStreamContainer(void *self, int64_t start) {
    ManagedCall call(kReader.name, __func__);
    return new_handle(on_reader(call, self, [&](TiffReader &reader) {
        if (start < 0) { // before the arithmetic: length - start may not overflow
            throw out_of_range();
        }
        // A start past the end asks for zero bytes instead of a negative number. With a length of
        // 10, start 4 takes 6 bytes, and start 12 gives -2, which becomes 0 and makes an empty
        // container.
        std::vector<uint8_t> rest = reader.available(start, std::max<int64_t>(0, reader.length() - start));
        // The bytes are moved into a new memory stream, so writing to or moving in the new
        // container has no effect on this reader.
        return std::make_shared<StreamContainer>(std::make_shared<MemoryStream>(std::move(rest)), true);
    }));
}

int64_t get_Length(void *self) {
    ManagedCall call(kReader.name, __func__);
    return or_default(on_reader(call, self, [](TiffReader &reader) { return reader.length(); }));
}

int32_t get_ThrowExceptions(void *self) {
    ManagedCall call(kReader.name, __func__);
    return truth(on_reader(call, self, [](TiffReader &reader) { return reader.throw_exceptions; }));
}

// The flag is kept on the reader object itself, so it is set for each reader separately.
void set_ThrowExceptions(void *self, int32_t value) {
    ManagedCall call(kReader.name, __func__);
    // Anything but zero counts as true, and the value itself is not kept: after setting 5 the
    // reader holds plain true. The guard's result is dropped, as the entry returns nothing and a
    // failure shows only as the raised exception.
    on_reader(call, self, [=](TiffReader &reader) { reader.throw_exceptions = value != 0; });
}

// ---- writes ----

template <typename Encode> void write_with(const char *entry, void *self, Encode encode_into) {
    // All write entries pass through here. The data is encoded whole into a local vector and then
    // written with one call, so a fault in the third item of an array leaves the stream without
    // the first two as well.
    ManagedCall call(kWriter.name, entry);
    guarded([&] {
        // Held across the Python code that reading the data and writing to a
        // Python file object run.
        const std::shared_ptr<TiffWriter> writer = instance_of<TiffWriter>(call, self, kWriter);
        std::vector<uint8_t> bytes;
        // The byte order comes from the writer, not from the entry, so one set of entries serves
        // both orders.
        encode_into(call, bytes, writer->big_endian());
        writer->write(bytes);
    });
}

// T is deduced from the entry's parameter, which makes the entry's signature decide the width: an
// int16_t writes two bytes, an int64_t eight. Changing a parameter's type therefore changes what
// is stored.
template <typename T> void write_one(const char *entry, void *self, T value) {
    write_with(entry, self, [=](const ManagedCall &, std::vector<uint8_t> &out, bool big) { encode(out, value, big); });
}

// T cannot be deduced from a VariantArg, so each caller names it along with the matching array
// code. The items are written end to end with no count before them, and an empty array adds no
// bytes.
template <typename T> void write_run(const char *entry, void *self, const VariantArg *data, const char *code) {
    write_with(entry, self, [=](const ManagedCall &call, std::vector<uint8_t> &out, bool big) {
        for_each_item(call, data, code, [&](const GenericItem &item) { encode(out, item_number<T>(item), big); });
    });
}

template <typename W> void write_rational(const char *entry, void *self, void *rational) {
    write_with(entry, self, [=](const ManagedCall &call, std::vector<uint8_t> &out, bool big) {
        // The null handle is tested before the lookup so that the fault names the parameter. A
        // lookup that gives nothing for a handle that is not null has raised already, so the test
        // after it adds no fault of its own.
        if (rational == nullptr) {
            throw null_argument("data");
        }
        std::shared_ptr<ManagedObject> object = call.instance(rational);
        if (!object) {
            throw AlreadyRaised{};
        }
        encode_rational<W>(out, object, big);
    });
}

// Works as write_run does, with eight bytes for each item. A null item raises in encode_rational,
// and then none of the array is written.
template <typename W> void write_rationals(const char *entry, void *self, const VariantArg *data, const char *code) {
    write_with(entry, self, [=](const ManagedCall &call, std::vector<uint8_t> &out, bool big) {
        for_each_item(call, data, code, [&](const GenericItem &item) { encode_rational<W>(out, item_object(item), big); });
    });
}

// The lent buffer's part (None: nothing), copied as it is written.
void write_part(const char *entry, void *self, const BytesArg *data, int32_t offset, int32_t length) {
    // The byte order is left unnamed because raw bytes are written as they are, on a big-endian
    // writer too.
    write_with(entry, self, [=](const ManagedCall &, std::vector<uint8_t> &out, bool) {
        out = copied_part(data, offset, length);
    });
}

// Here the caller's offset and length reach copied_part, so a negative length writes from the
// offset to the end of the buffer, and a part outside it raises with nothing written.
void call_000_Write(void *s, const BytesArg *d, int32_t o, int32_t n) { write_part(__func__, s, d, o, n); }
void call_001_Write(void *s, const BytesArg *d) { write_part(__func__, s, d, 0, -1); }
void call_002_Write(void *s, double v) { write_one(__func__, s, v); }
void call_003_Write(void *s, const VariantArg *d) { write_run<double>(__func__, s, d, "23DE84C0"); }
void call_004_Write(void *s, float v) { write_one(__func__, s, v); }
void call_005_Write(void *s, const VariantArg *d) { write_run<float>(__func__, s, d, "A4A4219C"); }
// This entry and the next take the same kinds of argument and differ in the type alone: the
// unsigned form accepts kRational objects, the signed form kSRational ones.
void call_006_Write(void *s, void *r) { write_rational<uint32_t>(__func__, s, r); }
void call_007_Write(void *s, void *r) { write_rational<int32_t>(__func__, s, r); }
void call_008_Write(void *s, const VariantArg *d) { write_rationals<uint32_t>(__func__, s, d, "1B67E715"); }
void call_009_Write(void *s, const VariantArg *d) { write_rationals<int32_t>(__func__, s, d, "F02F20AC"); }
void call_010_Write(void *s, int8_t v) { write_one(__func__, s, v); }
void call_011_Write(void *s, const VariantArg *d) { write_run<int8_t>(__func__, s, d, "F74F45EF"); }
void call_012_Write(void *s, const VariantArg *d) { write_run<int32_t>(__func__, s, d, "1C150A13"); }
void call_013_Write(void *s, int16_t v) { write_one(__func__, s, v); }
void call_014_Write(void *s, const VariantArg *d) { write_run<int16_t>(__func__, s, d, "FAEE3A42"); }
void call_015_Write(void *s, int32_t v) { write_one(__func__, s, v); }
void call_016_Write(void *s, uint8_t v) { write_one(__func__, s, v); }
void call_017_Write(void *s, uint32_t v) { write_one(__func__, s, v); }
void call_018_Write(void *s, const VariantArg *d) { write_run<uint32_t>(__func__, s, d, "A987E49E"); }
void call_019_Write(void *s, uint16_t v) { write_one(__func__, s, v); }
void call_020_Write(void *s, const VariantArg *d) { write_run<uint16_t>(__func__, s, d, "4FC011C9"); }
void call_021_Write(void *s, int64_t v) { write_one(__func__, s, v); }
void call_022_Write(void *s, const VariantArg *d) { write_run<int64_t>(__func__, s, d, "BF619653"); }
void call_023_Write(void *s, uint64_t v) { write_one(__func__, s, v); }
void call_024_Write(void *s, const VariantArg *d) { write_run<uint64_t>(__func__, s, d, "AA81E28F"); }
// The named entries from here on run the same helpers as the numbered Write ones; this one does
// what call_001_Write does. A change to one of a pair usually belongs in the other too.
void call_000_WriteBytes(void *s, const BytesArg *d) { write_part(__func__, s, d, 0, -1); }
void call_000_WriteDouble(void *s, double v) { write_one(__func__, s, v); }
void call_000_WriteDoubles(void *s, const VariantArg *d) { write_run<double>(__func__, s, d, "23DE84C0"); }
void call_000_WriteFloat(void *s, float v) { write_one(__func__, s, v); }
void call_000_WriteFloats(void *s, const VariantArg *d) { write_run<float>(__func__, s, d, "A4A4219C"); }
void call_000_WriteRational(void *s, void *r) { write_rational<uint32_t>(__func__, s, r); }
void call_000_WriteSRational(void *s, void *r) { write_rational<int32_t>(__func__, s, r); }
void call_000_WriteRationals(void *s, const VariantArg *d) { write_rationals<uint32_t>(__func__, s, d, "1B67E715"); }
void call_000_WriteSRationals(void *s, const VariantArg *d) { write_rationals<int32_t>(__func__, s, d, "F02F20AC"); }
void call_000_WriteSByte(void *s, int8_t v) { write_one(__func__, s, v); }
void call_000_WriteSBytes(void *s, const VariantArg *d) { write_run<int8_t>(__func__, s, d, "F74F45EF"); }
void call_000_WriteInts(void *s, const VariantArg *d) { write_run<int32_t>(__func__, s, d, "1C150A13"); }
void call_000_WriteShort(void *s, int16_t v) { write_one(__func__, s, v); }
void call_000_WriteShorts(void *s, const VariantArg *d) { write_run<int16_t>(__func__, s, d, "FAEE3A42"); }
void call_000_WriteInt(void *s, int32_t v) { write_one(__func__, s, v); }
void call_000_WriteByte(void *s, uint8_t v) { write_one(__func__, s, v); }
void call_000_WriteUint(void *s, uint32_t v) { write_one(__func__, s, v); }
void call_000_WriteUints(void *s, const VariantArg *d) { write_run<uint32_t>(__func__, s, d, "A987E49E"); }
void call_000_WriteUshort(void *s, uint16_t v) { write_one(__func__, s, v); }
void call_000_WriteUshorts(void *s, const VariantArg *d) { write_run<uint16_t>(__func__, s, d, "4FC011C9"); }
void call_000_WriteLong(void *s, int64_t v) { write_one(__func__, s, v); }
void call_000_WriteLongs(void *s, const VariantArg *d) { write_run<int64_t>(__func__, s, d, "BF619653"); }
void call_000_WriteUlong(void *s, uint64_t v) { write_one(__func__, s, v); }
void call_000_WriteUlongs(void *s, const VariantArg *d) { write_run<uint64_t>(__func__, s, d, "AA81E28F"); }

// The position is the underlying stream's and the writer keeps none of its own here, so it also
// shows moves made through another user of the same container.
int64_t get_Position(void *self) {
    ManagedCall call(kWriter.name, __func__);
    return or_default(guarded([&] { return instance_of<TiffWriter>(call, self, kWriter)->stream().position(); }));
}

void set_Position(void *self, int64_t value) {
    ManagedCall call(kWriter.name, __func__);
    // The 0 is the origin, the start of the stream, so `value` is an absolute position. It is
    // passed on unchecked, which leaves a negative one to the stream's seek.
    guarded([&] { instance_of<TiffWriter>(call, self, kWriter)->stream().seek(value, 0); });
}

// ---- the factory: the reader or writer class of a byte order and layout ----

// Whether a byte order is big-endian (neither order: out of range).
bool big_endian_order(uint16_t order) {
    // There is no default order: a value such as 0 raises instead of being taken for
    // little-endian.
    if (order != kBigEndian && order != kLittleEndian) {
        throw ManagedFault{"System.ArgumentOutOfRangeException",
                           "Specified argument was out of the range of valid values. (Parameter 'byteOrder')"};
    }
    return order == kBigEndian;
}

// The order is checked first, so a wrong one raises for either layout. For example, 19789 without
// BigTIFF gives kManaged_44049037, and 18761 with BigTIFF gives kManaged_A14FA7E8. This choice
// must agree with the byte order that readers of the class report, since decoding asks the reader
// for it.
const ManagedClass &reader_class(uint16_t order, bool big_tiff) {
    const bool big = big_endian_order(order);
    return big_tiff ? (big ? kManaged_8E346F3D : kManaged_A14FA7E8) : (big ? kManaged_44049037 : kReader);
}

// The writers' counterpart of reader_class, with the same two questions in the same order. The two
// must be kept in step, or a file written for an order and layout would not get the matching
// reader.
const ManagedClass &writer_class(uint16_t order, bool big_tiff) {
    const bool big = big_endian_order(order);
    return big_tiff ? (big ? kManaged_3CFA3D18 : kManaged_F3F60638) : (big ? kManaged_E650208C : kWriter);
}

void *call_000_GetTiffReader(void *stream, uint16_t order, int32_t big_tiff) {
    ManagedCall call(kFactory.name, __func__);
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        // The class is chosen before the stream is looked at, so with both a wrong byte order and
        // a null stream the caller gets the fault about the order.
        const ManagedClass &owner = reader_class(order, big_tiff != 0);
        return std::make_shared<TiffReader>(owner, container_argument(call, stream, "stream"));
    }));
}

void *call_001_GetTiffReader(const BytesArg *bytes, int32_t offset, int32_t length, uint16_t order,
                             int32_t big_tiff) {
    ManagedCall call(kFactory.name, __func__);
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        // Again the order is checked first, so no bytes are copied for a call that has to fail on
        // it.
        const ManagedClass &owner = reader_class(order, big_tiff != 0);
        // The part follows the rules of the reader constructors: a negative length runs to the end
        // of the buffer, and the reader keeps a copy, so the caller may change or free its buffer
        // afterwards.
        return std::make_shared<TiffReader>(owner, copied_part(bytes, offset, length));
    }));
}

void *call_000_GetTiffWriter(void *stream, uint16_t order, int32_t big_tiff) {
    ManagedCall call(kFactory.name, __func__);
    return new_handle(guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        // Any non-zero `big_tiff` asks for the BigTIFF class. The object made is a TiffWriter in
        // each case; what differs is the managed class it carries.
        const ManagedClass &owner = writer_class(order, big_tiff != 0);
        return std::make_shared<TiffWriter>(owner, container_argument(call, stream, "stream"));
    }));
}

// ---- the tables ----

const MethodEntry kMethods[] = {
    {kManaged_81892DD3.name, "ctor_000_TiffStreamReader", entry_address<&ctor_000_TiffStreamReader>},
    {kManaged_81892DD3.name, "ctor_001_TiffStreamReader", entry_address<&ctor_001_TiffStreamReader>},
    {kManaged_81892DD3.name, "ctor_002_TiffStreamReader", entry_address<&ctor_002_TiffStreamReader>},
    {kManaged_81892DD3.name, "ctor_003_TiffStreamReader", entry_address<&ctor_003_TiffStreamReader>},
    {kManaged_81892DD3.name, "call_000_ReadBytes", entry_address<&call_000_ReadBytes>},
    {kManaged_81892DD3.name, "call_001_ReadBytes", entry_address<&call_001_ReadBytes>},
    {kManaged_81892DD3.name, "call_000_ReadDouble", entry_address<&call_000_ReadDouble>},
    {kManaged_81892DD3.name, "call_000_ReadDoubleArray", entry_address<&call_000_ReadDoubleArray>},
    {kManaged_81892DD3.name, "call_000_ReadFloat", entry_address<&call_000_ReadFloat>},
    {kManaged_81892DD3.name, "call_000_ReadFloatArray", entry_address<&call_000_ReadFloatArray>},
    {kManaged_81892DD3.name, "call_000_ReadRational", entry_address<&call_000_ReadRational>},
    {kManaged_81892DD3.name, "call_000_ReadSRational", entry_address<&call_000_ReadSRational>},
    {kManaged_81892DD3.name, "call_000_ReadRationalArray", entry_address<&call_000_ReadRationalArray>},
    {kManaged_81892DD3.name, "call_000_ReadSRationalArray", entry_address<&call_000_ReadSRationalArray>},
    {kManaged_81892DD3.name, "call_000_ReadSByte", entry_address<&call_000_ReadSByte>},
    {kManaged_81892DD3.name, "call_000_ReadSByteArray", entry_address<&call_000_ReadSByteArray>},
    {kManaged_81892DD3.name, "call_000_ReadSInt", entry_address<&call_000_ReadSInt>},
    {kManaged_81892DD3.name, "call_000_ReadSIntArray", entry_address<&call_000_ReadSIntArray>},
    {kManaged_81892DD3.name, "call_000_ReadSShort", entry_address<&call_000_ReadSShort>},
    {kManaged_81892DD3.name, "call_000_ReadSShortArray", entry_address<&call_000_ReadSShortArray>},
    {kManaged_81892DD3.name, "call_000_ReadUInt", entry_address<&call_000_ReadUInt>},
    {kManaged_81892DD3.name, "call_000_ReadUIntArray", entry_address<&call_000_ReadUIntArray>},
    {kManaged_81892DD3.name, "call_000_ReadUShort", entry_address<&call_000_ReadUShort>},
    {kManaged_81892DD3.name, "call_000_ReadUShortArray", entry_address<&call_000_ReadUShortArray>},
    {kManaged_81892DD3.name, "call_000_ReadLong", entry_address<&call_000_ReadLong>},
    {kManaged_81892DD3.name, "call_000_ReadLongArray", entry_address<&call_000_ReadLongArray>},
    {kManaged_81892DD3.name, "call_000_ReadULong", entry_address<&call_000_ReadULong>},
    {kManaged_81892DD3.name, "call_000_ReadULongArray", entry_address<&call_000_ReadULongArray>},
    {kManaged_81892DD3.name, "call_000_ToStreamContainer", entry_address<&call_000_ToStreamContainer>},
    {kManaged_81892DD3.name, "get_Length", entry_address<&get_Length>},
    {kManaged_81892DD3.name, "get_ThrowExceptions", entry_address<&get_ThrowExceptions>},
    {kManaged_81892DD3.name, "set_ThrowExceptions", entry_address<&set_ThrowExceptions>},
    {kManaged_44049037.name, "ctor_000_TiffBigEndianStreamReader", entry_address<&ctor_000_TiffBigEndianStreamReader>},
    {kManaged_44049037.name, "ctor_001_TiffBigEndianStreamReader", entry_address<&ctor_001_TiffBigEndianStreamReader>},
    {kManaged_44049037.name, "ctor_002_TiffBigEndianStreamReader", entry_address<&ctor_002_TiffBigEndianStreamReader>},
    {kManaged_44049037.name, "ctor_003_TiffBigEndianStreamReader", entry_address<&ctor_003_TiffBigEndianStreamReader>},
    {kManaged_D3308D22.name, "ctor_000_TiffStreamWriter", entry_address<&ctor_000_TiffStreamWriter>},
    {kManaged_D3308D22.name, "call_000_Write", entry_address<&call_000_Write>},
    {kManaged_D3308D22.name, "call_001_Write", entry_address<&call_001_Write>},
    {kManaged_D3308D22.name, "call_002_Write", entry_address<&call_002_Write>},
    {kManaged_D3308D22.name, "call_003_Write", entry_address<&call_003_Write>},
    {kManaged_D3308D22.name, "call_004_Write", entry_address<&call_004_Write>},
    {kManaged_D3308D22.name, "call_005_Write", entry_address<&call_005_Write>},
    {kManaged_D3308D22.name, "call_006_Write", entry_address<&call_006_Write>},
    {kManaged_D3308D22.name, "call_007_Write", entry_address<&call_007_Write>},
    {kManaged_D3308D22.name, "call_008_Write", entry_address<&call_008_Write>},
    {kManaged_D3308D22.name, "call_009_Write", entry_address<&call_009_Write>},
    {kManaged_D3308D22.name, "call_010_Write", entry_address<&call_010_Write>},
    {kManaged_D3308D22.name, "call_011_Write", entry_address<&call_011_Write>},
    {kManaged_D3308D22.name, "call_012_Write", entry_address<&call_012_Write>},
    {kManaged_D3308D22.name, "call_013_Write", entry_address<&call_013_Write>},
    {kManaged_D3308D22.name, "call_014_Write", entry_address<&call_014_Write>},
    {kManaged_D3308D22.name, "call_015_Write", entry_address<&call_015_Write>},
    {kManaged_D3308D22.name, "call_016_Write", entry_address<&call_016_Write>},
    {kManaged_D3308D22.name, "call_017_Write", entry_address<&call_017_Write>},
    {kManaged_D3308D22.name, "call_018_Write", entry_address<&call_018_Write>},
    {kManaged_D3308D22.name, "call_019_Write", entry_address<&call_019_Write>},
    {kManaged_D3308D22.name, "call_020_Write", entry_address<&call_020_Write>},
    {kManaged_D3308D22.name, "call_021_Write", entry_address<&call_021_Write>},
    {kManaged_D3308D22.name, "call_022_Write", entry_address<&call_022_Write>},
    {kManaged_D3308D22.name, "call_023_Write", entry_address<&call_023_Write>},
    {kManaged_D3308D22.name, "call_024_Write", entry_address<&call_024_Write>},
    {kManaged_D3308D22.name, "call_000_WriteBytes", entry_address<&call_000_WriteBytes>},
    {kManaged_D3308D22.name, "call_000_WriteDouble", entry_address<&call_000_WriteDouble>},
    {kManaged_D3308D22.name, "call_000_WriteDoubles", entry_address<&call_000_WriteDoubles>},
    {kManaged_D3308D22.name, "call_000_WriteFloat", entry_address<&call_000_WriteFloat>},
    {kManaged_D3308D22.name, "call_000_WriteFloats", entry_address<&call_000_WriteFloats>},
    {kManaged_D3308D22.name, "call_000_WriteRational", entry_address<&call_000_WriteRational>},
    {kManaged_D3308D22.name, "call_000_WriteSRational", entry_address<&call_000_WriteSRational>},
    {kManaged_D3308D22.name, "call_000_WriteRationals", entry_address<&call_000_WriteRationals>},
    {kManaged_D3308D22.name, "call_000_WriteSRationals", entry_address<&call_000_WriteSRationals>},
    {kManaged_D3308D22.name, "call_000_WriteSByte", entry_address<&call_000_WriteSByte>},
    {kManaged_D3308D22.name, "call_000_WriteSBytes", entry_address<&call_000_WriteSBytes>},
    {kManaged_D3308D22.name, "call_000_WriteInts", entry_address<&call_000_WriteInts>},
    {kManaged_D3308D22.name, "call_000_WriteShort", entry_address<&call_000_WriteShort>},
    {kManaged_D3308D22.name, "call_000_WriteShorts", entry_address<&call_000_WriteShorts>},
    {kManaged_D3308D22.name, "call_000_WriteInt", entry_address<&call_000_WriteInt>},
    {kManaged_D3308D22.name, "call_000_WriteByte", entry_address<&call_000_WriteByte>},
    {kManaged_D3308D22.name, "call_000_WriteUint", entry_address<&call_000_WriteUint>},
    {kManaged_D3308D22.name, "call_000_WriteUints", entry_address<&call_000_WriteUints>},
    {kManaged_D3308D22.name, "call_000_WriteUshort", entry_address<&call_000_WriteUshort>},
    {kManaged_D3308D22.name, "call_000_WriteUshorts", entry_address<&call_000_WriteUshorts>},
    {kManaged_D3308D22.name, "call_000_WriteLong", entry_address<&call_000_WriteLong>},
    {kManaged_D3308D22.name, "call_000_WriteLongs", entry_address<&call_000_WriteLongs>},
    {kManaged_D3308D22.name, "call_000_WriteUlong", entry_address<&call_000_WriteUlong>},
    {kManaged_D3308D22.name, "call_000_WriteUlongs", entry_address<&call_000_WriteUlongs>},
    {kManaged_D3308D22.name, "get_Position", entry_address<&get_Position>},
    {kManaged_D3308D22.name, "set_Position", entry_address<&set_Position>},
    {kManaged_E650208C.name, "ctor_000_TiffBigEndianStreamWriter", entry_address<&ctor_000_TiffBigEndianStreamWriter>},
    {kManaged_F001C5CA.name, "call_000_GetTiffReader", entry_address<&call_000_GetTiffReader>},
    {kManaged_F001C5CA.name, "call_001_GetTiffReader", entry_address<&call_001_GetTiffReader>},
    {kManaged_F001C5CA.name, "call_000_GetTiffWriter", entry_address<&call_000_GetTiffWriter>},
    {kManaged_A14FA7E8.name, "ctor_000_BigTiffReader", entry_address<&ctor_000_BigTiffReader>},
    {kManaged_A14FA7E8.name, "ctor_001_BigTiffReader", entry_address<&ctor_001_BigTiffReader>},
    {kManaged_A14FA7E8.name, "ctor_002_BigTiffReader", entry_address<&ctor_002_BigTiffReader>},
    {kManaged_A14FA7E8.name, "ctor_003_BigTiffReader", entry_address<&ctor_003_BigTiffReader>},
    {kManaged_8E346F3D.name, "ctor_000_BigTiffReaderBE", entry_address<&ctor_000_BigTiffReaderBE>},
    {kManaged_8E346F3D.name, "ctor_001_BigTiffReaderBE", entry_address<&ctor_001_BigTiffReaderBE>},
    {kManaged_8E346F3D.name, "ctor_002_BigTiffReaderBE", entry_address<&ctor_002_BigTiffReaderBE>},
    {kManaged_8E346F3D.name, "ctor_003_BigTiffReaderBE", entry_address<&ctor_003_BigTiffReaderBE>},
    {kManaged_F3F60638.name, "ctor_000_BigTiffWriter", entry_address<&ctor_000_BigTiffWriter>},
    {kManaged_3CFA3D18.name, "ctor_000_BigTiffWriterBE", entry_address<&ctor_000_BigTiffWriterBE>},
};

// Hands the table over while the program's static objects are being set up. It stands after
// kMethods because objects in one source file are initialised in the order they are defined. A new
// entry function needs a row in the table, with the class, the name and the function agreeing.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
