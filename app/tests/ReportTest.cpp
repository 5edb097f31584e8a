/*
 * Plays a bug report from the tap to the opened form, and checks the parts it is built from. A tap
 * takes a screenshot, uploads it with the save text and device log one after another, then opens a
 * form address naming the stored files, which the tests read from the journal under "url".
 * ReportTest uses a bare screen with a recording server or a junction-server child process;
 * ReportPlacementTest uses the menu and the match panel. The server address, journal, log list and
 * current game are process-wide, so tests must set or clear them. The last tests need no engine.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include "app/DataManager.h"
#include "app/diagnostics/MobileLogger.h"
#include "app/diagnostics/Report.h"
#include "app/options/Options.h"
#include "app/popups/GenericPopup.h"
#include "app/startup/LaunchOptions.h"
#include "app/startup/ZEVScenes.h"
#include "app/tests/MenuShellSupport.h"
#include "app/tests/ShellTestSupport.h"
#include "app/tests/UiProbe.h"
#include "corelib/StringExt.h"
#include "platform/Application.h"
#include "platform/Compression.h"
#include "platform/Files.h"
#include "platform/Journal.h"
#include "platform/SceneManager.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/web/tests/LocalServer.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::GameObject;

namespace {

// 18/12/2026 09:43:25 on this machine's clock.
std::chrono::system_clock::time_point ReportMoment() {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 18;
    local.tm_hour = 9;
    local.tm_min = 43;
    local.tm_sec = 25;
    // With -1 mktime works out daylight saving itself; a fixed value could move the hour in some
    // time zones.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// The user name and the moment above, with the slashes, the space and the colons turned into
// dashes. Tests search for files by this text, so they need both the fixed clock and the name
// "player".
constexpr const char* kBase = "player-18-12-2026-09-43-25";

// A screen of two halves, red and blue, at the size a test asks for.
platform::Picture TwoHalves(int width, int height) {
    platform::Picture picture = platform::Picture::Blank(width, height, platform::PixelFormat::RGB24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.at(x, y);
            // 220 against 20 leaves room for what JPEG loses; the checks on the decoded picture
            // ask only for more than 180.
            p[0] = x < width / 2 ? 220 : 20;
            p[2] = x < width / 2 ? 20 : 220;
        }
    return picture;
}

// A report button on an otherwise bare screen, with a drawn picture in place of the real screen
// capture. The capture hook counts its calls and notes what was visible at that moment.
class ReportTest : public ShellEngineTest {
protected:
    ReportTest() {
        engine.device().userName = "player";
        platform::Journal::Enable(true);
        // The journal, the log list and the current game outlive a test, so whatever an earlier
        // one left is cleared before the button exists.
        platform::Journal::Clear();
        MobileLogger::logs.logInfoList.clear();
        DataManager::Instance().CurrentGame.reset();
        // The hook runs in the middle of a report, which makes it the place to see that the label
        // is up and the button hidden. It reads the screen size when called, so a test can change
        // the size after construction.
        engine.captureScreen = [this] {
            ++captures;
            labelShownAtCapture = GameObject::Find("ReportBuildLabel") != nullptr;
            buttonShownAtCapture = button && button->activeInHierarchy();
            return TwoHalves(screenWidth, screenHeight);
        };
    }
    ~ReportTest() override {
        // The address is static and would otherwise reach the next test.
        LaunchOptions::server.reset();
        platform::Journal::Enable(false);
    }

    // The report button on a screen of its own, for a game started against `server`.
    void PlaceButton(std::optional<std::string> server) {
        BuildScreen(std::move(server));
        Frames(1);
    }
    // Builds without running a frame, so a scene's load callback can use it too; stepping the
    // engine from inside a callback would nest one frame in another.
    void BuildScreen(std::optional<std::string> server) {
        // Set before the button is created, because without a server the button does not show.
        LaunchOptions::server = std::move(server);
        GameObject* canvas = GameObject::Create("Canvas");
        // Anchors at opposite corners and no extra size stretch the canvas over the whole screen.
        canvas->transform.anchorMin = {0, 0};
        canvas->transform.anchorMax = {1, 1};
        canvas->transform.sizeDelta = {0, 0};
        canvas->AddComponent<platform::Canvas>();
        GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        GameObject* placed = platform::Object::Instantiate(
            *platform::Resources::Load<GameObject>("Buttons/ReportButton"), canvas);
        report = placed->GetComponent<Report>();
        // Replaced before any tap, so that the file names come out as kBase.
        report->now = ReportMoment;
        button = ui_probe::FindNamed(*placed, "Button");
    }

    // Frames until done() holds; a hang guard of many times what a report takes.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Each turn is 1/60 s of engine time but about a millisecond of real time. The sleep
            // matters because the uploads go over a real socket, and the server needs real time to
            // answer.
            engine.Step(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    fs::path InData(const std::string& name) const {
        return platform::Application::persistentDataPath() / name;
    }
    // Looks only for names made from kBase, so it says something only while the clock is fixed and
    // the user name comes out as "player".
    bool AnyReportFileLeft() const {
        for (const char* suffix : {".jpg", ".txt", "_log.zip"})
            if (fs::exists(InData(std::string(kBase) + suffix))) return true;
        return false;
    }

    Report* report = nullptr;
    GameObject* button = nullptr;
    int screenWidth = 2400, screenHeight = 1080;
    int captures = 0;
    // Both start as the opposite of what a good capture records, so a capture that never ran
    // cannot pass the checks.
    bool labelShownAtCapture = false, buttonShownAtCapture = true;
};

// A stand-in upload script that records what each POST carried.
struct RecordingServer {
    // parts is the number of parts in the request; the other members describe the first of them.
    struct Upload {
        size_t parts;
        std::string name, fileName, contentType, content;
    };
    RecordingServer() {
        local.server.Post("/report/upload", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a server thread while the test thread looks at the same members,
            // so both sides take the mutex.
            std::unique_lock lock(mutex);
            // Taken before the push, so it counts from 0 and matches both failAt and the number in
            // the "stored-0" answer.
            const int index = static_cast<int>(uploads.size());
            const auto& part = req.files.begin()->second;
            // Recorded before any answer is given, so a failed or held upload counts as well.
            uploads.push_back({req.files.size(), part.name, part.filename, part.content_type, part.content});
            if (index == failAt) {
                res.status = 500;
                return;
            }
            // A held answer waits for Release, with a guard against a test that never releases.
            held.wait_for(lock, 20s, [this] { return !holding; });
            res.set_content("{\"name\":\"stored-" + std::to_string(index) + "\"}", "application/json");
        });
        local.Start();
    }
    // Returns a copy made under the lock, so the caller can read it while more uploads arrive. A
    // held handler has given up the lock inside wait_for, so this call does not wait for Release.
    std::vector<Upload> Uploads() {
        std::lock_guard lock(mutex);
        return uploads;
    }
    std::string Url() const { return local.Url(""); }
    void Hold() {
        std::lock_guard lock(mutex);
        holding = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            holding = false;
        }
        // Notified after the lock is dropped, so the woken handler can take it at once.
        held.notify_all();
    }

    platform::testing::LocalServer local;
    std::mutex mutex;
    std::vector<Upload> uploads;
    // Index of the upload to answer with status 500; -1 matches none.
    int failAt = -1;
    std::condition_variable held;
    bool holding = false;
};

TEST_F(ReportTest, APressUploadsTheThreeFilesInTurnThenOpensTheFormAndCoolsDown) {
    RecordingServer server;
    PlaceButton(server.Url());
    ASSERT_TRUE(button->activeInHierarchy());
    // A device log whose text is one character longer than what is sent.
    MobileLogger::logs.logInfoList = {{"", "", "Log", MobileLogger::LocalDateTime(ReportMoment())}};
    // Measured with an empty condition. Each 'x' adds one character to the JSON, so 100'001 -
    // frame of them bring the whole text to exactly 100'001.
    const size_t frame = MobileLogger::ToJson(MobileLogger::logs).size();
    MobileLogger::logs.logInfoList[0].condition = std::string(100'001 - frame, 'x');
    const std::string deviceLog = MobileLogger::ToJson(MobileLogger::logs);
    ASSERT_EQ(deviceLog.size(), 100'001u);

    ui_probe::Tap(engine, *button);
    EXPECT_FALSE(button->activeInHierarchy()) << "hidden while the report runs";
    // Opening the form is the last step, so all three uploads are over once the entry appears.
    ASSERT_TRUE(FramesUntil([&] { return !platform::Journal::Details("url").empty(); }));
    EXPECT_EQ(captures, 1);
    EXPECT_TRUE(labelShownAtCapture);
    EXPECT_FALSE(buttonShownAtCapture);
    EXPECT_EQ(GameObject::Find("ReportBuildLabel"), nullptr) << "the label goes once the picture is taken";

    const auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 3u);
    const char* types[] = {"image/jpg", "application/octet-stream", "application/zip"};
    const std::string names[] = {std::string(kBase) + ".jpg", std::string(kBase) + ".txt",
                                 std::string(kBase) + "_log.zip"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(uploads[i].parts, 1u);
        EXPECT_EQ(uploads[i].name, "file");
        EXPECT_EQ(uploads[i].fileName, names[i]);
        EXPECT_EQ(uploads[i].contentType, types[i]);
    }
    std::string error;
    const auto jpeg = platform::DecodePicture(uploads[0].content, error);
    ASSERT_TRUE(jpeg) << error;
    // 2400 x 1080 at two thirds is 1600 x 720.
    EXPECT_EQ(jpeg->width, 1600);
    EXPECT_EQ(jpeg->height, 720);
    // The colours meet at x = 800 in the smaller picture, so 300 is well inside the red half and
    // 1300 well inside the blue one.
    EXPECT_GT(jpeg->at(300, 300)[0], 180);
    EXPECT_GT(jpeg->at(1300, 300)[2], 180);
    EXPECT_EQ(uploads[1].content, "unavailable") << "no match runs";
    // The content is gzip data, although the name and the content type say zip.
    const auto log = platform::GzipDecompress(uploads[2].content, 1 << 20);
    ASSERT_TRUE(log);
    // The last 100'000 characters are kept behind a mark, so one character is lost from the
    // 100'001, hence substr(1).
    EXPECT_EQ(*log, "[...]\n" + deviceLog.substr(1));
    EXPECT_FALSE(AnyReportFileLeft());

    const std::string files = server.Url() + "/report/files/";
    // The file addresses use the names the server answered with, not the names that were sent. The
    // seed is -1 because no game is set.
    EXPECT_EQ(platform::Journal::Details("url"),
              (std::vector<std::string>{server.Url() +
                                        "/report/form?&description=&user=player&build=ANDROID-0.1.0b1" +
                                        "&screenshot=" + files + "stored-0&seed=-1&save=" + files +
                                        "stored-1&log=" + files + "stored-2"}));

    // The button comes back three seconds after the form opened, not before.
    Frames(170);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(report->inCooldown);
    // At 60 frames a second three seconds are 180 frames: the 170 above fall short, and these 15
    // make 185.
    Frames(15);
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_FALSE(report->inCooldown);
    // errors.front() is evaluated only when the check fails, so an empty list does no harm here.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ReportTest, AFailedUploadEndsTheReportWithAPopupAndTheButtonBack) {
    RecordingServer server;
    // Index 1 is the save text: the screenshot is already stored and the log has still to go.
    server.failAt = 1;
    PlaceButton(server.Url());
    ui_probe::Tap(engine, *button);
    // A failed report has no cooldown, so the button's return marks its end. This relies on the
    // tap having hidden the button; otherwise the wait would be over before anything was sent.
    ASSERT_TRUE(FramesUntil([&] { return button->activeInHierarchy(); }));
    EXPECT_EQ(server.Uploads().size(), 2u) << "nothing after the failed upload";
    EXPECT_TRUE(platform::Journal::Details("url").empty()) << "no form";
    EXPECT_FALSE(report->inCooldown);
    EXPECT_FALSE(AnyReportFileLeft());
    auto* popup = platform::Object::FindObjectOfType<GenericPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->description->text(), "The bug report could not be sent. Please try again later.");
    ui_probe::Tap(engine, popup->confirmButton->gameObject());
    Frames(1);
    EXPECT_EQ(platform::Object::FindObjectOfType<GenericPopup>(), nullptr);

    // The button works again.
    server.failAt = -1;
    ui_probe::Tap(engine, *button);
    ASSERT_TRUE(FramesUntil([&] { return !platform::Journal::Details("url").empty(); }));
    // Two from the failed try and three from the new one: a report starts over from the screenshot
    // and does not go on from the file that failed.
    EXPECT_EQ(server.Uploads().size(), 5u);
}

TEST_F(ReportTest, HidingTheButtonsScreenMidReportEndsItAndTheButtonIsBackWhenShownAgain) {
    RecordingServer server;
    // Holding the first answer keeps the report in the middle of its uploads for as long as the
    // test needs.
    server.Hold();
    PlaceButton(server.Url());
    ui_probe::Tap(engine, *button);
    // Uploads are recorded before they are held, so a count of one means that the request has
    // arrived and the report is waiting for its answer.
    ASSERT_TRUE(FramesUntil([&] { return server.Uploads().size() == 1; }));
    // The parent is hidden and not the button, as when a panel around it closes.
    GameObject& screen = *report->gameObject().parent();
    screen.SetActive(false);  // the match panel closed while the screenshot is on its way
    // No frame runs between hiding the screen and these checks, so the clean-up has to happen
    // within SetActive itself and cannot be left to a later frame.
    EXPECT_FALSE(report->inCooldown);
    EXPECT_FALSE(AnyReportFileLeft());
    EXPECT_EQ(GameObject::Find("ReportBuildLabel"), nullptr);
    server.Release();
    Frames(30);
    EXPECT_EQ(server.Uploads().size(), 1u) << "the late answer starts nothing";
    EXPECT_TRUE(platform::Journal::Details("url").empty());
    EXPECT_EQ(platform::Object::FindObjectOfType<GenericPopup>(), nullptr);

    screen.SetActive(true);
    ASSERT_TRUE(button->activeInHierarchy());
    ui_probe::Tap(engine, *button);
    ASSERT_TRUE(FramesUntil([&] { return !platform::Journal::Details("url").empty(); }));
    // One from the report that was cut short and three from the new one.
    EXPECT_EQ(server.Uploads().size(), 4u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ReportTest, WithoutAScreenOrAServerThereIsNoReport) {
    PlaceButton(std::nullopt);
    EXPECT_FALSE(button->activeInHierarchy()) << "the built-in backend has nowhere to send it";
    EXPECT_FALSE(report->addresses());
    // Called directly, because a hidden button cannot be tapped. It must give up before a picture
    // is taken.
    report->StartReport();
    Frames(2);
    EXPECT_EQ(captures, 0);

    RecordingServer server;
    // The first button was started without a server, so another one is placed after the address is
    // set.
    LaunchOptions::server = server.Url();
    GameObject* second = platform::Object::Instantiate(
        *platform::Resources::Load<GameObject>("Buttons/ReportButton"), &report->gameObject().root());
    Frames(1);
    engine.captureScreen = nullptr;  // headless: nothing to capture
    second->GetComponent<Report>()->StartReport();
    Frames(2);
    // Without a picture nothing is sent at all, not even the save text or the log.
    EXPECT_TRUE(server.Uploads().empty());
    EXPECT_NE(platform::Object::FindObjectOfType<GenericPopup>(), nullptr);
    EXPECT_TRUE(ui_probe::FindNamed(*second, "Wrapper")->activeSelf());
}

TEST_F(ReportTest, AnUnsafeUserNameBecomesPlayerAndTheSeedComesFromTheGame) {
    RecordingServer server;
    // The name goes into file names and into the form address. One with path signs or spaces is
    // replaced as a whole.
    engine.device().userName = "../../evil name";
    screenWidth = 1920;
    screenHeight = 1080;
    PlaceButton(server.Url());
    GameInstance game;
    game.config.randomSeed = 4242;
    // A game is set but no match scene is loaded: the seed comes from the game alone, while the
    // save text needs the scene as well.
    DataManager::Instance().CurrentGame = game;
    ui_probe::Tap(engine, *button);
    ASSERT_TRUE(FramesUntil([&] { return !platform::Journal::Details("url").empty(); }));
    DataManager::Instance().CurrentGame.reset();
    const auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].fileName, std::string(kBase) + ".jpg");
    std::string error;
    const auto jpeg = platform::DecodePicture(uploads[0].content, error);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 1920) << "a 1920 x 1080 screen goes whole";
    const std::string form = platform::Journal::Details("url").front();
    EXPECT_NE(form.find("&user=player&"), std::string::npos) << form;
    EXPECT_NE(form.find("&seed=4242&"), std::string::npos) << form;
    EXPECT_EQ(uploads[1].content, "unavailable") << "the menu is not the match";
}

TEST_F(ReportTest, InAMatchTheSaveTextOfTheRunningGameIsSent) {
    RecordingServer server;
    GameInstance game;
    game.config.randomSeed = 77;
    DataManager::Instance().CurrentGame = game;
    // The button is built in the load callback, so it is made as part of the match scene. The
    // callback refers to the local `server`, which is declared earlier and outlives the load.
    platform::SceneManager::Register(
        {3, "Gameplay", "Scenes/Test", [&](platform::Scene) { BuildScreen(server.Url()); }});
    platform::SceneManager::LoadSceneAsync(3);
    // The load is asynchronous; `button` stays null until a frame has run the callback.
    Frames(3);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().buildIndex(), 3);
    ASSERT_NE(button, nullptr);
    // Read before the tap as the reference. It must not be empty, or the comparison could pass on
    // two empty texts.
    const std::string save = DataManager::Instance().GetSaveString();
    ASSERT_FALSE(save.empty());
    ui_probe::Tap(engine, *button);
    ASSERT_TRUE(FramesUntil([&] { return !platform::Journal::Details("url").empty(); }));
    DataManager::Instance().CurrentGame.reset();
    const auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[1].content, save);
    EXPECT_NE(platform::Journal::Details("url").front().find("&seed=77&"), std::string::npos);
}

// junction-server on a free loopback port, as a child process.
class ServerProcess {
public:
    // Starts the server and waits up to 20 seconds for its first line of output, which ends in the
    // port it listens on. If it cannot be started or prints nothing, port() stays 0, and the tests
    // assert on that.
    explicit ServerProcess(const fs::path& folder) {
        const std::string database = (folder / "server.sqlite3").string();
        // Port 0 lets the system choose a free port, so servers of several test runs do not
        // collide.
        std::vector<std::string> args = {JUNCTION_SERVER_BINARY,  "--db", database, "--port", "0",
                                         "--password-iterations", "1000"};
        // argv points into the strings of args, so args must not change from here on. execv needs
        // the null pointer at the end.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        // The child writes its output into the pipe and drops its error output. If execv fails it
        // leaves through _exit, which skips the exit handlers it inherited from the test program.
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
            ::close(out[0]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its write end, so read returns 0 once the child is gone and the
        // loop ends without waiting for the deadline.
        std::string text;
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end && text.find('\n') == std::string::npos) {
            // Waiting in steps of 100 ms lets the loop look at the deadline even when the server
            // prints nothing.
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        ::close(out[0]);
        if (auto colon = text.rfind(':'); colon != std::string::npos)
            port_ = std::atoi(text.c_str() + colon + 1);
        reports_ = folder / "reports";
    }
    ~ServerProcess() {
        // pid_ is -1 when no child was started, and kill with -1 would signal every process this
        // user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // Waiting reaps the child, and the server is gone before the data folder around its files
        // is removed.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    int port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const fs::path& reports() const { return reports_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    fs::path reports_;
};

TEST_F(ReportTest, AgainstJunctionServerTheFormLinksTheStoredFiles) {
    ServerProcess server(data.path() / "server");
    ASSERT_GT(server.port(), 0) << "junction-server did not start";
    PlaceButton(server.Url());
    // Known text to look for in the log that comes back from the server.
    platform::Debug::Log("a line for the device log");
    ui_probe::Tap(engine, *button);
    ASSERT_TRUE(FramesUntil([&] { return !platform::Journal::Details("url").empty(); }));
    const std::string form = platform::Journal::Details("url").front();
    ASSERT_TRUE(form.starts_with(server.Url() + "/report/form?")) << form;
    EXPECT_EQ(form.find(' '), std::string::npos);
    // One stored file for each upload and nothing else in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(server.reports()), fs::directory_iterator()), 3);

    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(5s);
    // The client already has the host and port, so only the path and the query are passed on.
    auto page = client.Get(form.substr(server.Url().size()).c_str());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<td id=\"user\">player</td>"), std::string::npos);
    EXPECT_NE(page->body.find("<td id=\"build\">ANDROID-0.1.0b1</td>"), std::string::npos);
    EXPECT_NE(page->body.find("<td id=\"seed\">-1</td>"), std::string::npos);
    // Each linked file is there, and is what was sent.
    std::vector<std::string> links;
    for (size_t at = page->body.find("<a href=\""); at != std::string::npos;
         at = page->body.find("<a href=\"", at + 1)) {
        // 9 is the length of the searched text up to and including the opening quote; the link
        // ends at the next quote.
        const size_t start = at + 9;
        links.push_back(page->body.substr(start, page->body.find('"', start) - start));
    }
    ASSERT_EQ(links.size(), 3u);
    // Keeps the order of the links on the page, which the checks below take to be screenshot, save
    // text, log.
    std::vector<std::string> bodies;
    for (const std::string& link : links) {
        ASSERT_TRUE(link.starts_with(server.Url() + "/report/files/")) << link;
        auto file = client.Get(link.substr(server.Url().size()).c_str());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200) << link;
        bodies.push_back(file->body);
    }
    std::string error;
    ASSERT_TRUE(platform::DecodePicture(bodies[0], error)) << error;
    EXPECT_EQ(bodies[1], "unavailable");
    const auto log = platform::GzipDecompress(bodies[2], 1 << 20);
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("a line for the device log"), std::string::npos);
    EXPECT_FALSE(AnyReportFileLeft());
}

// The shipped places of the button, played by taps against junction-server.
class ReportPlacementTest : public MenuShellTest {
protected:
    ReportPlacementTest() {
        engine.device().userName = "player";
        platform::Journal::Enable(true);
        platform::Journal::Clear();
        DataManager::Instance().CurrentGame.reset();
        engine.captureScreen = [] { return TwoHalves(1080, 1920); };
    }
    // The game is cleared here as well, since a match test leaves one set when it ends.
    ~ReportPlacementTest() override {
        DataManager::Instance().CurrentGame.reset();
        LaunchOptions::server.reset();
        platform::Journal::Enable(false);
    }

    // Returns false after 20 seconds and does not fail by itself, so callers put it in
    // ASSERT_TRUE. The sleep gives the server process real time to answer.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.Step(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // The match's options panel, open in a stand-in match scene.
    GameObject& OpenMatchPanel() {
        // Registered under the real index of the match scene, because the save text is sent only
        // when that scene is active. The panel itself is the shipped prefab.
        platform::SceneManager::Register(
            {Scenes::Index(ZEVScenes::Gameplay), "Gameplay", "Scenes/TestMatch", [](platform::Scene) {
                 GameObject* canvas = GameObject::Create("Canvas");
                 canvas->transform.anchorMin = {0, 0};
                 canvas->transform.anchorMax = {1, 1};
                 canvas->AddComponent<platform::Canvas>();
                 GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
                 platform::Object::Instantiate(
                     *platform::Resources::Load<GameObject>("Prefabs/Gameplay/OptionsPanel"), canvas);
             }});
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
        Frames(2);
        auto* options = platform::Object::FindObjectOfType<Options>(true);
        EXPECT_NE(options, nullptr);
        options->OpenCloseGameplay();
        Frames(1);
        return options->gameObject();
    }
    // The stored files by the end of the names they were sent with.
    static std::map<std::string, std::string> Stored(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Keyed by suffix, so a size of three means one file of each kind. Only the end of the
            // name is compared, as the server may store a file under a longer name than the one
            // sent.
            for (const char* suffix : {".jpg", ".txt", "_log.zip"})
                if (name.ends_with(std::string(kBase) + suffix))
                    files[suffix] = platform::Files::ReadAllText(entry.path()).value_or("");
        }
        return files;
    }
};

TEST_F(ReportPlacementTest, TheMorePagesButtonReportsAndComesBack) {
    ServerProcess server(data.path() / "server");
    ASSERT_GT(server.port(), 0) << "junction-server did not start";
    LaunchOptions::server = server.Url();
    OpenMenu();
    Tap(ButtonLabelled("More"));
    GameObject* slot = Menu().Element("MoreReportSlot");
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->childCount(), 1);
    auto* report = slot->GetChild(0)->GetComponent<Report>();
    ASSERT_NE(report, nullptr);
    // Set before the tap, because Stored finds the files by the fixed time in their names.
    report->now = ReportMoment;
    GameObject& button = ButtonLabelled("Report a bug");
    // The button was found by its label; this makes sure it is the one placed in the slot.
    EXPECT_TRUE(button.IsChildOf(*slot));

    Tap(button);
    EXPECT_FALSE(button.activeInHierarchy());
    ASSERT_TRUE(FramesUntil([] { return !platform::Journal::Details("url").empty(); }));
    const std::string form = platform::Journal::Details("url").front();
    EXPECT_TRUE(form.starts_with(server.Url() + "/report/form?&description=&user=player&build=ANDROID-"))
        << form;
    const auto stored = Stored(server.reports());
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.at(".txt"), "unavailable");
    EXPECT_EQ(Menu().LastPageIdentifier(), "More");
    Frames(185);
    EXPECT_TRUE(button.activeInHierarchy());
    // Comparing with an empty list, and not asking for empty(), makes a failure print the
    // messages.
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ReportPlacementTest, TheMatchPanelsButtonSendsTheRunningGame) {
    ServerProcess server(data.path() / "server");
    ASSERT_GT(server.port(), 0) << "junction-server did not start";
    LaunchOptions::server = server.Url();
    GameInstance game;
    game.config.randomSeed = 31337;
    DataManager::Instance().CurrentGame = game;
    GameObject& panel = OpenMatchPanel();
    // The panel keeps what it had; the report sits above its leave button.
    for (const char* part : {"SoundRow", "SpeedRow", "ReplayGo", "LanguageRow", "QuitGame"})
        EXPECT_NE(ui_probe::FindNamed(panel, part), nullptr) << part;
    GameObject* reportRow = ui_probe::FindNamed(panel, "ReportRow");
    ASSERT_NE(reportRow, nullptr);
    EXPECT_TRUE(reportRow->activeSelf());
    // Sibling order is the order in the panel, so the row must come directly before QuitGame.
    EXPECT_EQ(reportRow->GetSiblingIndex() + 1, ui_probe::FindNamed(panel, "QuitGame")->GetSiblingIndex());
    platform::Object::FindObjectOfType<Report>()->now = ReportMoment;
    // Taken before the report runs; the game must not change in between, or the stored text would
    // differ.
    const std::string save = DataManager::Instance().GetSaveString();

    Tap(ButtonLabelled("Report a bug"));
    // Here the whole row goes while a report runs, not only the button in it.
    EXPECT_FALSE(reportRow->activeSelf());
    ASSERT_TRUE(FramesUntil([] { return !platform::Journal::Details("url").empty(); }));
    const auto stored = Stored(server.reports());
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.at(".txt"), save);
    EXPECT_NE(platform::Journal::Details("url").front().find("&seed=31337&"), std::string::npos);
    EXPECT_TRUE(panel.activeSelf()) << "the panel stays open";
    Frames(185);
    EXPECT_TRUE(reportRow->activeSelf());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ReportPlacementTest, WithTheBuiltInBackendNeitherPlaceShowsTheButton) {
    OpenMenu();
    Tap(ButtonLabelled("More"));
    GameObject* slot = Menu().Element("MoreReportSlot");
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->childCount(), 1);
    // The button's prefab stays in the slot and only its wrapper is switched off, so the child
    // count above is still one.
    EXPECT_FALSE(ui_probe::FindNamed(*slot, "Wrapper")->activeSelf());
    EXPECT_TRUE(ui_probe::ButtonsLabelled("Report a bug").empty());

    // In the match the row goes, leaving no gap above the leave button.
    GameObject& panel = OpenMatchPanel();
    EXPECT_FALSE(ui_probe::FindNamed(panel, "ReportRow")->activeSelf());
    EXPECT_TRUE(ui_probe::FindNamed(panel, "QuitGame")->activeSelf());
}

TEST(MobileLoggerTest, SixHundredMessagesKeepTheNewest499) {
    MobileLogger::logs.logInfoList.clear();
    for (int i = 0; i < 600; ++i)
        MobileLogger::LogCallback("m" + std::to_string(i), "", platform::LogType::Warning);
    const auto& list = MobileLogger::logs.logInfoList;
    // The messages run from m0 to m599. Keeping the newest 499 drops the first 101, m0 to m100, so
    // the list starts at m101.
    ASSERT_EQ(list.size(), 499u);
    EXPECT_EQ(list.front().condition, "m101");
    EXPECT_EQ(list.back().condition, "m599");
    EXPECT_EQ(list.back().type, "Warning");
    // Local time with its offset from UTC, in the form 2026-12-18T09:43:25+00:00.
    EXPECT_TRUE(std::regex_match(list.back().dateTime,
                                 std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d")))
        << list.back().dateTime;
    // The list is static, so these messages would otherwise turn up in a later test.
    MobileLogger::logs.logInfoList.clear();
}

TEST(MobileLoggerTest, TheFileHoldsOneMemberPerLineInOrder) {
    // Made before SaveToFile is called, so the log has a folder of this test's own to go to.
    platform::testing::DataFolder data;
    MobileLogger::logs.logInfoList = {{"first \"quoted\"", "", "Error", "2026-12-18T09:43:25+00:00"},
                                      {"second", "at x", "Log", "2026-12-18T09:43:26+00:00"}};
    ASSERT_TRUE(MobileLogger::SaveToFile());
    const auto text = platform::Files::ReadAllText(MobileLogger::LogPath() / "Player.log");
    ASSERT_TRUE(text);
    // The text is compared whole, so the order of members, the indents of four spaces, the escaped
    // quotes and the missing newline at the end all count.
    EXPECT_EQ(*text,
              "{\n    \"logInfoList\": [\n        {\n            \"condition\": \"first \\\"quoted\\\"\",\n"
              "            \"stackTrace\": \"\",\n            \"type\": \"Error\",\n"
              "            \"dateTime\": \"2026-12-18T09:43:25+00:00\"\n        },\n        {\n"
              "            \"condition\": \"second\",\n            \"stackTrace\": \"at x\",\n"
              "            \"type\": \"Log\",\n            \"dateTime\": \"2026-12-18T09:43:26+00:00\"\n"
              "        }\n    ]\n}");
    MobileLogger::logs.logInfoList.clear();
    EXPECT_FALSE(MobileLogger::SaveToFile()) << "an empty list writes nothing";
}

TEST(ReportPlanTest, ScreenshotSizes) {
    // Pictures over 1920 x 1080, either way up, go to two thirds with fractions cut: 2560 gives
    // 1706.67 and so 1706. One pixel more than 1920 is enough, while 1920 x 1080 and smaller sizes
    // stay as they are.
    struct Case {
        int w, h;
        ReportPlan::Size want;
    } cases[] = {{2400, 1080, {1600, 720}}, {1920, 1080, {1920, 1080}}, {1080, 2400, {720, 1600}},
                 {1921, 1080, {1280, 720}}, {2560, 1440, {1706, 960}},  {540, 960, {540, 960}}};
    for (const auto& c : cases) EXPECT_EQ(ReportPlan::ScreenshotSize(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(ReportPlanTest, NamesAndTexts) {
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 18;
    local.tm_hour = 9;
    local.tm_min = 43;
    local.tm_sec = 25;
    EXPECT_EQ(ReportPlan::DateText(local), "18/12/2026 09:43:25");
    // Ties kBase to the real naming rule; the tests above look for their files by that constant.
    EXPECT_EQ(ReportPlan::BaseName("player", ReportPlan::DateText(local)), kBase);
    const auto files = ReportPlan::FilesFor(kBase);
    EXPECT_EQ(files.screen, std::string(kBase) + ".jpg");
    EXPECT_EQ(files.save, std::string(kBase) + ".txt");
    EXPECT_EQ(files.log, std::string(kBase) + "_log.zip");
    // A name is kept whole or replaced whole: "jean dupont" becomes "player", not "jeandupont".
    // Letters outside ASCII lead to the fallback too.
    for (auto [given, safe] : {std::pair{"player", "player"},
                               {"Ada_Lovelace-2", "Ada_Lovelace-2"},
                               {"", "player"},
                               {"../x", "player"},
                               {"jean dupont", "player"},
                               {"élodie", "player"}}) {
        EXPECT_EQ(ReportPlan::SafeUserName(given), safe) << given;
    }
    // Length counts as well: each of the 65 letters is allowed, yet the name is replaced.
    EXPECT_EQ(ReportPlan::SafeUserName(std::string(65, 'a')), "player");
    // In UTF-8 é is the two bytes C3 and A9, and each is escaped on its own. The tilde stays as it
    // is.
    EXPECT_EQ(ReportPlan::EscapeDataString("a b/é~"), "a%20b%2F%C3%A9~");
    // The newline at the end of the version text is dropped, as it must not get into the form
    // address.
    EXPECT_EQ(ReportPlan::BuildVersion(std::string("0.1.0b1\n")), "ANDROID-0.1.0b1");
    EXPECT_EQ(ReportPlan::BuildVersion(std::nullopt), "ANDROID-UNKNOWN");
    EXPECT_EQ(ReportPlan::StoredName("{\"name\":\"ABC-x.jpg\"}"), "ABC-x.jpg");
    // An & would start a new field in the form address, so a stored name with one is refused.
    EXPECT_FALSE(ReportPlan::StoredName("{\"name\":\"a&b\"}"));
    EXPECT_FALSE(ReportPlan::StoredName("not json"));
}

TEST(ReportPlanTest, AddressesComeFromTheServerAndTheFormLosesItsSpaces) {
    // Takes a plain pointer so that "no server" can stand in the same list as the addresses below;
    // null becomes nullopt.
    const auto on = [](const char* server) {
        return ReportPlan::AddressesOn(server ? std::optional<std::string>(server) : std::nullopt,
                                       "/report/upload", "/report/files/", "/report/form?");
    };
    // The slash at the end must not be doubled when the paths are added.
    const auto a = on("http://127.0.0.1:8787/");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->upload, "http://127.0.0.1:8787/report/upload");
    EXPECT_EQ(a->files, "http://127.0.0.1:8787/report/files/");
    EXPECT_EQ(a->form, "http://127.0.0.1:8787/report/form?");
    EXPECT_TRUE(on("https://games.example.org"));
    // Refused in turn: no server, a path, a query, a user part, a scheme other than http or https,
    // and an empty host.
    for (const char* refused :
         {(const char*)nullptr, "http://h/x", "http://h?q", "http://u@h", "ftp://h", "http://"})
        EXPECT_FALSE(on(refused)) << (refused ? refused : "none");

    // The build has a space that the expected address lacks: "ANDROID-0.1 b1" becomes
    // ANDROID-0.1b1, so spaces are removed and not escaped as %20.
    ReportPlan::FormValues values{"player", "ANDROID-0.1 b1", "u/s.jpg", "u/s.txt", "u/s_log.zip", -1};
    EXPECT_EQ(ReportPlan::FormAddress("http://h/report/form?", values),
              "http://h/report/form?&description=&user=player&build=ANDROID-0.1b1&screenshot=u/s.jpg&seed=-1"
              "&save=u/s.txt&log=u/s_log.zip");
}

TEST(ReportUtilitiesTest, DigestAndBase64) {
    EXPECT_EQ(Report::Md5Sum("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // Nine ASCII characters and three bytes for the check mark make 12 bytes, so the result is 16
    // characters without padding.
    EXPECT_EQ(Report::Base64Encode("Junction ✓"), "SnVuY3Rpb24g4pyT");
    // Starts with text in it, to show that a successful decode clears the error and does not
    // merely leave it alone.
    std::string error = "stale";
    EXPECT_EQ(Report::Base64Decode("SnVuY3Rpb24g4pyT", error), "Junction ✓");
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(Report::Base64Decode("not base64!", error), "");
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Report::ConvertEncodedState("c3RhdGU="), "state");
    // There is no error argument here, so unreadable input shows only as an empty string.
    EXPECT_EQ(Report::ConvertEncodedState("%%%"), "");
}

}  // namespace
