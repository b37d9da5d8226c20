// Control API: the registries' built-in state, the Python references the
// runtime keeps, and a managed IPartialRawDataLoader that records what it
// receives, for tests to hand over bound to a Python wrapper.
#include <sstream>

#include "standin/control_api.h"
#include "standin/runtime/bounded_log.h"
#include "standin/runtime/control_boundary.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/image_registries.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/text_out.h"

namespace zstandin {

namespace {

// One line a part: "x,y,w,h bytes-in-hex x,y x,y options", options "-" for
// the form without them, else "null" or the options' string form; the last
// kPartLines parts (a test loads an image of a few rows).
class RawDataRecorder : public ManagedImplementation<kPartialRawDataLoaderInterface>, public PartialRawDataLoader {
  public:
    RawDataRecorder() : ManagedImplementation("Zorvik.Standin.RawDataRecorder") {}
    void process(const RawDataPart &part, const std::optional<Object> &load_options) override {
        std::ostringstream line;
        const Rectangle &r = part.rectangle;
        line << r.x << ',' << r.y << ',' << r.width << ',' << r.height << ' ';
        static const char kDigits[] = "0123456789abcdef";
        for (uint8_t byte : part.data) {
            line << kDigits[byte >> 4] << kDigits[byte & 15];
        }
        line << ' ' << part.start.x << ',' << part.start.y << ' ' << part.end.x << ',' << part.end.y << ' ';
        if (!load_options) {
            line << '-';
        } else {
            line << (*load_options ? (*load_options)->to_string() : std::string("null"));
        }
        record_.add(line.str());
    }
    std::string record() const { return lines_text(record_); }

  private:
    static constexpr size_t kPartLines = 256;
    BoundedLog<std::string> record_{kPartLines};
};

} // namespace

} // namespace zstandin

void zstandin_reset_image_registries() { zstandin::controlled(zstandin::reset_image_registries); }

int64_t zstandin_python_references() { return zstandin::live_python_references(); }

int64_t zstandin_waiting_references() { return static_cast<int64_t>(zstandin::t_waiting_count); }

uint64_t zstandin_waiting_touches() { return zstandin::waiting_touches(); }

void *zstandin_new_raw_data_recorder() {
    return zstandin::guarded([] { return zstandin::handles().add(std::make_shared<zstandin::RawDataRecorder>()); })
        .value_or(nullptr);
}

int64_t zstandin_raw_data_record(const void *handle, char *buffer, int64_t size) {
    zstandin::HandleState state;
    auto recorder = std::dynamic_pointer_cast<zstandin::RawDataRecorder>(zstandin::handles().find(handle, state));
    if (!recorder) {
        return -1;
    }
    return zstandin::guarded([&] { return zstandin::copy_text_out(recorder->record(), buffer, size); }).value_or(-1);
}
