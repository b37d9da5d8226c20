// The managed wrapper class of ColorMatrix: a 5 x 5 matrix of Singles, the
// identity when made without values; cells outside it raise
// System.IndexOutOfRangeException.  The form made from rows and the matrix
// as rows answer as defaults.
#include <array>
#include <utility>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/never_destroyed.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kColorMatrixClass = kManaged_7B56123A;
constexpr const char *kClass = kColorMatrixClass.name;
constexpr int32_t kDimension = 5;

class ColorMatrix : public ManagedObject {
  public:
    ColorMatrix() {
        for (int32_t i = 0; i < kDimension; ++i) {
            cells[static_cast<size_t>(i * kDimension + i)] = 1.0f;
        }
    }
    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kColorMatrixClass); }

    float &cell(int32_t row, int32_t column) {
        if (row < 0 || row >= kDimension || column < 0 || column >= kDimension) {
            throw ManagedFault{"System.IndexOutOfRangeException", "Index was outside the bounds of the array."};
        }
        return cells[static_cast<size_t>(row * kDimension + column)];
    }

  private:
    std::array<float, kDimension * kDimension> cells{};
};

template <typename Operation> auto on_matrix(const ManagedCall &call, const void *self, Operation operation) {
    return guarded([&] { return operation(*instance_of<ColorMatrix>(call, self, kColorMatrixClass)); });
}

void *ctor_000_ColorMatrix() {
    ManagedCall call(kClass, __func__);
    return call.intercepted() ? nullptr : handles().add(std::make_shared<ColorMatrix>());
}

float call_000_Get(void *self, int32_t row, int32_t column) {
    ManagedCall call(kClass, __func__);
    return or_default(on_matrix(call, self, [=](ColorMatrix &m) { return m.cell(row, column); }));
}

void call_000_Set(void *self, int32_t row, int32_t column, float value) {
    ManagedCall call(kClass, __func__);
    on_matrix(call, self, [=](ColorMatrix &m) { m.cell(row, column) = value; });
}

int32_t constant(const char *method, int32_t value) {
    ManagedCall call(kClass, method);
    return call.intercepted() ? 0 : value;
}

int32_t getsa_MatrixDimensionElementsCount() { return constant(__func__, kDimension); }
int32_t getsa_MatrixDimensionsCount() { return constant(__func__, 2); }
int32_t getsa_MatrixTotalElementsCount() { return constant(__func__, kDimension * kDimension); }

// The cell properties Matrix00 ... Matrix44, one getter and setter a cell.
constexpr size_t kCells = kDimension * kDimension;
const std::array<std::pair<std::string, std::string>, kCells> &cell_entry_names() {
    static const auto &names = never_destroyed<std::array<std::pair<std::string, std::string>, kCells>>([] {
        std::array<std::pair<std::string, std::string>, kCells> made;
        for (size_t i = 0; i < kCells; ++i) {
            std::string cell = "Matrix" + std::to_string(i / kDimension) + std::to_string(i % kDimension);
            made[i] = {"get_" + cell, "set_" + cell};
        }
        return made;
    }());
    return names;
}

template <size_t I> float get_cell(void *self) {
    ManagedCall call(kClass, cell_entry_names()[I].first.c_str());
    return or_default(on_matrix(call, self, [](ColorMatrix &m) { return m.cell(I / kDimension, I % kDimension); }));
}

template <size_t I> void set_cell(void *self, float value) {
    ManagedCall call(kClass, cell_entry_names()[I].second.c_str());
    on_matrix(call, self, [=](ColorMatrix &m) { m.cell(I / kDimension, I % kDimension) = value; });
}

template <size_t... I> std::array<MethodEntry, 2 * kCells> cell_entries(std::index_sequence<I...>) {
    std::array<MethodEntry, 2 * kCells> entries{};
    ((entries[2 * I] = {kClass, cell_entry_names()[I].first.c_str(), entry_address<&get_cell<I>>},
      entries[2 * I + 1] = {kClass, cell_entry_names()[I].second.c_str(), entry_address<&set_cell<I>>}),
     ...);
    return entries;
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_ColorMatrix),
    ZSTANDIN_METHOD(kClass, call_000_Get),
    ZSTANDIN_METHOD(kClass, call_000_Set),
    ZSTANDIN_METHOD(kClass, getsa_MatrixDimensionElementsCount),
    ZSTANDIN_METHOD(kClass, getsa_MatrixDimensionsCount),
    ZSTANDIN_METHOD(kClass, getsa_MatrixTotalElementsCount),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

const std::array<MethodEntry, 2 * kCells> &kCellEntries =
    never_destroyed<std::array<MethodEntry, 2 * kCells>>(cell_entries(std::make_index_sequence<kCells>{}));
const MethodTableRegistrar kCellRegistrar(hand_written(kCellEntries));

} // namespace

} // namespace zstandin
