/*
 * Serves calls from a service object held in the process, on one worker thread. Send puts a job on
 * a deque, the worker takes it off, runs it and posts the answer to the caller's queue. The mutex
 * guards the deque and the stopping flag, while the service itself is touched only by the worker.
 */
#include "backend/api/EmbeddedTransport.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace backend::api {
namespace {

struct Job {
    std::string operation;
    std::string ticket;
    nlohmann::json request;
    CallCallback done;
};

CallResult Closed() {
    return CallResult{
        false, nullptr,
        CallError{kTransportErrorCode, kTransportErrorName, "the built-in service was closed", 0}};
}

}  // namespace

struct EmbeddedTransport::Worker {
    std::unique_ptr<server::GameService> service;
    CallbackQueue& queue;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread thread;

    Worker(std::unique_ptr<server::GameService> s, CallbackQueue& q) : service(std::move(s)), queue(q) {
        // Started in the body, when all members the loop uses exist.
        thread = std::thread([this] { Loop(); });
    }

    ~Worker() {
        std::deque<Job> left;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // Taking the waiting jobs under the lock keeps the worker from starting any of them.
            left.swap(jobs);
        }
        wake.notify_one();
        // The call being served posts its answer before the join returns, so the closed answers
        // below follow it in sending order.
        thread.join();
        for (Job& job : left) Answer(job, Closed());
    }

    void Answer(Job& job, CallResult result) {
        // Moves the callback out of the job, so a job can be answered only once.
        queue.Post([done = std::move(job.done), result = std::move(result)] {
            if (done) done(result);
        });
    }

    void Loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs without the lock, so Send does not wait for a slow call.
            server::CallAnswer answer = service->Call(job.operation, job.ticket, job.request);
            Answer(job,
                   CallResult{answer.ok, std::move(answer.data),
                              CallError{answer.error.code, std::move(answer.error.name),
                                        std::move(answer.error.message), answer.error.retryAfterSeconds}});
        }
    }
};

EmbeddedTransport::EmbeddedTransport(std::unique_ptr<server::GameService> service, CallbackQueue& queue)
    : worker_(std::make_unique<Worker>(std::move(service), queue)) {}

EmbeddedTransport::~EmbeddedTransport() = default;

void EmbeddedTransport::Send(const std::string& operation, const std::string& sessionTicket,
                             const nlohmann::json& request, CallCallback done) {
    // Copied here, so the call serves the request as the caller saw it at this moment.
    Job job{operation, sessionTicket, request, std::move(done)};
    {
        std::lock_guard lock(worker_->mutex);
        if (!worker_->stopping) {
            worker_->jobs.push_back(std::move(job));
            worker_->wake.notify_one();
            return;
        }
    }
    // Reached only when stopping was set; the job has not been moved from, so its callback can
    // still be answered.
    worker_->Answer(job, Closed());
}

}  // namespace backend::api
