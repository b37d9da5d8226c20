// The stand-in's IAsyncTask objects: a body that RunAsync, or WaitOnDone
// when it has not run, runs once, synchronously on the calling thread
// (runtime/async_task_class.cpp holds the IAsyncTask entries).  A fault of
// the body leaves the task faulted and is raised on.
#ifndef ZORVIK_STANDIN_RUNTIME_ASYNC_TASK_H
#define ZORVIK_STANDIN_RUNTIME_ASYNC_TASK_H

#include <memory>
#include <utility>

#include "standin/runtime/disposable_object.h"
#include "standin/runtime/managed_fault.h"

namespace zstandin {

class AsyncTask : public DisposableObject {
  public:
    explicit AsyncTask(std::shared_ptr<RuntimeType> type) : DisposableObject(std::move(type)) {}

    bool busy = false, canceled = false, faulted = false;

    void run() {
        if (started_) {
            return;
        }
        started_ = true;
        busy = true;
        try {
            body();
        } catch (...) {
            pass_on_thread_end(); // a thread ended in the body leaves the task as it is
            busy = false;
            faulted = true;
            throw;
        }
        busy = false;
    }

  protected:
    virtual void body() = 0;

  private:
    bool started_ = false;
};

} // namespace zstandin

#endif
