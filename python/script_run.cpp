#include "script_run.h"

#include <pybind11/embed.h>
#include <pybind11/stl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "map_state.h"
#include "model/star_map_file.h"
#include "module_definition.h"

PYBIND11_EMBEDDED_MODULE(orvane, m) { orvane::python::DefineModule(m); }

namespace orvane::python {

namespace py = pybind11;

namespace {

// The interpreter starts with the first script and lives as long as the program: Python cannot
// be started again in the same process once ended.
void StartInterpreter() {
    static std::once_flag started;
    std::call_once(started, [] {
        py::initialize_interpreter(false);  // the program keeps its own signal handlers
        PyEval_SaveThread();                // each script takes the lock on its own thread
    });
}

std::mutex g_oneScript;
// The Python thread of the running script (0: none) and whether it was asked to stop; both
// change only while the interpreter's lock is held.
unsigned long g_scriptThread = 0;
bool g_cancelled = false;

// A stream for sys.stdout and sys.stderr that hands what is written to `output`.
py::object OutputStream(const ScriptOutput& output) {
    py::cpp_function write([output](const std::string& text) {
        output(text);
        return text.size();
    });
    py::cpp_function flush([] {});
    return py::module_::import("types").attr("SimpleNamespace")(py::arg("write") = write,
                                                                py::arg("flush") = flush);
}

std::string Traceback(py::error_already_set& e) {
    const py::object lines =
        py::module_::import("traceback").attr("format_exception")(e.type(), e.value(), e.trace());
    return py::str("").attr("join")(lines).cast<std::string>();
}

bool EndedWell(py::error_already_set& e) {
    if (!e.matches(PyExc_SystemExit)) return false;
    const py::object code = e.value().attr("code");
    return code.is_none() || (py::isinstance<py::int_>(code) && code.cast<long long>() == 0);
}

}  // namespace

ScriptOutcome RunScript(const std::filesystem::path& script, std::vector<CStarSystem> systems,
                        std::vector<CRoute> routes, const ScriptOutput& output) {
    const std::lock_guard one(g_oneScript);
    StartInterpreter();
    const py::gil_scoped_acquire gil;
    ScriptOutcome outcome;

    auto map = std::make_shared<MapState>();
    map->doc.systems = systems;
    map->doc.routes = routes;
    py::module_ orvane = py::module_::import("orvane");
    py::module_ sys = py::module_::import("sys");
    orvane.attr("current_map") = py::cast(map);
    const py::object oldOut = sys.attr("stdout"), oldErr = sys.attr("stderr");
    const py::object stream = OutputStream(output);
    sys.attr("stdout") = stream;
    sys.attr("stderr") = stream;
    sys.attr("argv") = py::list(py::make_tuple(script.string()));
    py::dict globals;
    globals["__name__"] = "__main__";
    globals["__file__"] = script.string();
    globals["__builtins__"] = py::module_::import("builtins");

    g_cancelled = false;
    g_scriptThread = PyThread_get_thread_ident();
    try {
        py::eval_file(script.string(), globals);
    } catch (py::error_already_set& e) {
        if (g_cancelled && e.matches(PyExc_KeyboardInterrupt)) {
            outcome.status = ScriptOutcome::Status::Cancelled;
        } else if (!EndedWell(e)) {
            outcome.status = ScriptOutcome::Status::Raised;
            outcome.error = Traceback(e);
        }
    } catch (const std::exception& e) {
        outcome.status = ScriptOutcome::Status::Raised;
        outcome.error = e.what();
    }
    g_scriptThread = 0;
    // A stop asked for as the script ended would otherwise strike whatever Python runs next.
    PyThreadState_SetAsyncExc(PyThread_get_thread_ident(), nullptr);

    sys.attr("stdout") = oldOut;
    sys.attr("stderr") = oldErr;
    const py::object left = orvane.attr("current_map");
    orvane.attr("current_map") = py::none();
    globals.clear();
    if (outcome.status == ScriptOutcome::Status::Finished && py::isinstance<MapState>(left)) {
        // The script may also have put a map of its own in the copy's place.
        const MapState& result = left.cast<const MapState&>();
        if (result.doc.systems != systems ||
            FormatRoutes(result.doc.routes) != FormatRoutes(routes)) {
            outcome.changed = true;
            outcome.systems = result.doc.systems;
            outcome.routes = result.doc.routes;
        }
    }
    return outcome;
}

void CancelScript() {
    if (!Py_IsInitialized()) return;
    // Waiting for the interpreter's lock could take as long as the script's current call into
    // the program: the caller (the window) does not wait for it.
    std::thread([] {
        const py::gil_scoped_acquire gil;
        if (g_scriptThread == 0) return;
        g_cancelled = true;
        PyThreadState_SetAsyncExc(g_scriptThread, PyExc_KeyboardInterrupt);
    }).detach();
}

}  // namespace orvane::python
