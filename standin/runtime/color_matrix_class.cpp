// The managed wrapper class of ColorMatrix: a 5 x 5 matrix of Singles, the
// identity when made without values, else the first five cells of the first
// five rows given; cells outside it raise System.IndexOutOfRangeException.
// The matrix as rows is a new Single[][] at each call.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_array_codecs.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/load_steps.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/python_typed_items.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kColorMatrixClass = kManaged_7B56123A;
constexpr const char *kClass = kColorMatrixClass.name;
constexpr int32_t kDimension = 5;
constexpr const char *kRowsCode = "2A2B9FCC"; // Single[][]
// The two VariantArg kinds that ctor_001_ColorMatrix reads as Python items. It treats any other
// kind as a handle to a managed object.
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;

[[noreturn]] void index_outside() {
    throw ManagedFault{"System.IndexOutOfRangeException", "Index was outside the bounds of the array."};
}
[[noreturn]] void null_reference() {
    throw ManagedFault{"System.NullReferenceException", "Object reference not set to an instance of an object."};
}

[[noreturn]] void no_array_class(const char *code) {
    throw ManagedFault{"System.InvalidOperationException", std::string("no array class of ") + code};
}
// Turns a failed lookup into a fault, so callers get a reference and need no null test of their
// own.
const GenericCode &served_code(const char *code) {
    const GenericCode *served = find_generic_code(code);
    if (served == nullptr) {
        no_array_class(code);
    }
    return *served;
}
// An array that could not be made raises the same fault as an unknown code, so the callers can
// fill items at once.
std::shared_ptr<GenericArray> new_array(const char *code, size_t length) {
    std::shared_ptr<GenericArray> array = new_generic_array(code, length);
    if (!array) {
        no_array_class(code);
    }
    return array;
}

// The items of a managed array whose type is `type`, or nothing else
// (System.InvalidCastException); null: System.NullReferenceException.
const std::vector<GenericItem> &array_items(const std::shared_ptr<ManagedObject> &object, const std::string &type) {
    if (!object) {
        null_reference();
    }
    auto *array = dynamic_cast<const GenericArray *>(object.get());
    // The type must match by its full name exactly. The cast result is tested first, since a null
    // array has no runtime type to ask.
    if (array == nullptr || array->runtime_type()->full_name() != type) {
        raise_invalid_cast(object->runtime_type()->full_name(), type);
        // The throw keeps control from reaching array->items below, where array may be null.
        throw AlreadyRaised{};
    }
    // The reference points into the managed array, so the caller must keep that object alive while
    // it uses the items.
    return array->items;
}

// The cells lie row after row in one flat array, with the cell of a row and column at row * 5 +
// column. Reads and writes both go through cell(), which holds the bounds check.
class ColorMatrix : public ManagedObject {
  public:
    ColorMatrix() {
        for (int32_t i = 0; i < kDimension; ++i) {
            // The diagonal cells are at 0, 6, 12, 18 and 24. The others stay at the zero given by
            // the initialiser of cells.
            cells[static_cast<size_t>(i * kDimension + i)] = 1.0f;
        }
    }
    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kColorMatrixClass); }

    float &cell(int32_t row, int32_t column) {
        // Row and column are checked separately because the flat index would hide a mistake: row
        // 0, column 7 gives index 7, which is a real cell in row 1.
        if (row < 0 || row >= kDimension || column < 0 || column >= kDimension) {
            index_outside();
        }
        return cells[static_cast<size_t>(row * kDimension + column)];
    }
    // Every cell from rows of Singles, each at least five long, five of them
    // at least; what lies beyond is not read.
    void set_rows(const std::vector<GenericItem> &rows, const std::string &row_type) {
        // Checked before the loop, so that a short outer array fails before any cell is changed.
        if (rows.size() < kDimension) {
            index_outside();
        }
        for (int32_t i = 0; i < kDimension; ++i) {
            // get_if gives null when the item holds no object. Such a row is passed on as a null
            // object, for which array_items raises System.NullReferenceException.
            const auto *row = std::get_if<std::shared_ptr<ManagedObject>>(&rows[static_cast<size_t>(i)].value);
            // The shared_ptr passed here may be a temporary, but values stays valid, because rows
            // still holds the same row object.
            const std::vector<GenericItem> &values = array_items(row ? *row : nullptr, row_type);
            if (values.size() < kDimension) {
                index_outside();
            }
            for (int32_t j = 0; j < kDimension; ++j) {
                const auto *value = std::get_if<double>(&values[static_cast<size_t>(j)].value);
                // An item that holds no double becomes 0. Cells are written as the rows are
                // checked, so a bad fourth row leaves three rows already set; ctor_001_ColorMatrix
                // calls this on a matrix that has no handle yet.
                cell(i, j) = value ? static_cast<float>(*value) : 0.0f;
            }
        }
    }

  private:
    std::array<float, kDimension * kDimension> cells{};
};

template <typename Operation> auto on_matrix(const ManagedCall &call, const void *self, Operation operation) {
    // self is resolved inside guarded, so a fault raised in finding the matrix takes the same path
    // as one raised by the operation.
    return guarded([&] { return operation(*instance_of<ColorMatrix>(call, self, kColorMatrixClass)); });
}

void *ctor_000_ColorMatrix() {
    ManagedCall call(kClass, __func__);
    return call.intercepted() ? nullptr : handles().add(std::make_shared<ColorMatrix>());
}

// The rows are read during the call: a managed Single[][] or a Python list or
// sequence of rows (each a Single[] or a list or sequence of numbers).
void *ctor_001_ColorMatrix(const VariantArg *new_color_matrix) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               const GenericCode &code = served_code(kRowsCode);
               // The type names are derived from the served code, not spelled out: the element
               // type is the type of a row, and adding "[]" names the array of rows.
               const std::string row_type = std::string(code.element), rows_type = row_type + "[]";
               auto matrix = std::make_shared<ColorMatrix>();
               // Both kinds of source end as a vector of GenericItem and go through the same
               // set_rows, so the size and type rules are the same for Python and managed rows.
               if (new_color_matrix->kind == kPythonList || new_color_matrix->kind == kPythonSequence) {
                   std::optional<std::vector<GenericItem>> rows = typed_python_items(call, code, *new_color_matrix);
                   if (!rows) {
                       // An empty result carries no exception of its own to throw, so
                       // AlreadyRaised serves to leave the guarded body.
                       throw AlreadyRaised{};
                   }
                   matrix->set_rows(*rows, row_type);
               } else {
                   // This local shared_ptr holds the outer array during the copy. array_items
                   // returns a reference into it, which set_rows reads.
                   std::shared_ptr<ManagedObject> rows = call.instance(new_color_matrix->value); // null: raises
                   if (!rows) {
                       throw AlreadyRaised{};
                   }
                   matrix->set_rows(array_items(rows, rows_type), row_type);
               }
               // The handle is added last, so a failure while reading the rows leaves no
               // half-filled matrix in the handle table.
               return handles().add(std::move(matrix));
           })
        .value_or(nullptr);
}

// The cells as a new Single[][] of new rows.
void *call_000_GetMatrix(void *self) {
    ManagedCall call(kClass, __func__);
    return on_matrix(call, self, [](ColorMatrix &m) -> void * {
               // inner is the code of the row arrays. It is tested before use because the code
               // record can lack one.
               const char *row_code = served_code(kRowsCode).inner;
               if (row_code == nullptr) {
                   no_array_class(kRowsCode);
               }
               std::shared_ptr<GenericArray> rows = new_array(kRowsCode, kDimension);
               for (int32_t i = 0; i < kDimension; ++i) {
                   // A new row is made on each pass. One shared row would make all five entries
                   // show the last row written.
                   std::shared_ptr<GenericArray> row = new_array(row_code, kDimension);
                   for (int32_t j = 0; j < kDimension; ++j) {
                       row->items[static_cast<size_t>(j)] = number_item(m.cell(i, j));
                   }
                   rows->items[static_cast<size_t>(i)] = GenericItem{row};
               }
               // The caller gets copies: changing the returned arrays does not change the matrix,
               // and a later Set does not show in them.
               return handles().add(rows);
           })
        .value_or(nullptr);
}

float call_000_Get(void *self, int32_t row, int32_t column) {
    ManagedCall call(kClass, __func__);
    // A row or column outside 0 to 4 throws inside on_matrix, and the entry then returns the
    // default for a float.
    return or_default(on_matrix(call, self, [=](ColorMatrix &m) { return m.cell(row, column); }));
}

void call_000_Set(void *self, int32_t row, int32_t column, float value) {
    ManagedCall call(kClass, __func__);
    // cell() returns a reference, so the assignment writes the stored cell. With an index outside
    // the matrix it throws first and nothing is written.
    on_matrix(call, self, [=](ColorMatrix &m) { m.cell(row, column) = value; });
}

// The getters pass their own __func__, so each call is made under the right name. An intercepted
// call answers 0.
int32_t constant(const char *method, int32_t value) {
    ManagedCall call(kClass, method);
    return call.intercepted() ? 0 : value;
}

int32_t getsa_MatrixDimensionElementsCount() { return constant(__func__, kDimension); }
int32_t getsa_MatrixDimensionsCount() { return constant(__func__, 2); }
int32_t getsa_MatrixTotalElementsCount() { return constant(__func__, kDimension * kDimension); }

// The cell properties Matrix00 ... Matrix44, one getter and setter a cell.
constexpr size_t kCells = kDimension * kDimension;
// One getter name and one setter name for each cell, in row order. They are kept for good because
// the entries store c_str() pointers into them.
const std::array<std::pair<std::string, std::string>, kCells> &cell_entry_names() {
    static const auto &names = never_destroyed<std::array<std::pair<std::string, std::string>, kCells>>([] {
        std::array<std::pair<std::string, std::string>, kCells> made;
        for (size_t i = 0; i < kCells; ++i) {
            // The quotient is the row and the remainder the column: i = 13 gives 13 / 5 = 2 and 13
            // % 5 = 3, so "Matrix23".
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
    ZSTANDIN_METHOD(kClass, ctor_001_ColorMatrix),
    ZSTANDIN_METHOD(kClass, call_000_GetMatrix),
    ZSTANDIN_METHOD(kClass, call_000_Get),
    ZSTANDIN_METHOD(kClass, call_000_Set),
    ZSTANDIN_METHOD(kClass, getsa_MatrixDimensionElementsCount),
    ZSTANDIN_METHOD(kClass, getsa_MatrixDimensionsCount),
    ZSTANDIN_METHOD(kClass, getsa_MatrixTotalElementsCount),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

// Filled as the library loads, by a step (their names are made on the heap).
std::array<MethodEntry, 2 * kCells> g_cell_entries{};
// Assigning to the array replaces its empty entries in place, so its address does not change.
const LoadStep kCellStep([](const void *) { g_cell_entries = cell_entries(std::make_index_sequence<kCells>{}); },
                         nullptr);
const MethodTableRegistrar kCellRegistrar(hand_written(g_cell_entries));

} // namespace

} // namespace zstandin
