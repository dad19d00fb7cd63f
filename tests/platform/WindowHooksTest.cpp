/*
 * Tests two window hooks. AcceptDroppedFiles turns a drop of local files onto a window into one
 * call of a handler with their paths. RouteSystemClose sends every close request to a handler that
 * decides whether to close. A local helper sends a drag-enter and then a drop, as a desktop would.
 * An exception from either handler is shown in a message box, which the DialogScript records.
 */
#include "DialogScript.h"
#include "DropTarget.h"
#include "Exception.h"
#include "SystemClose.h"
#include "UiTestSupport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Drags urls onto the window and drops them there, as the desktop does;
// returns whether the window took the drop.
bool DragAndDrop(QWidget& window, const QList<QUrl>& urls) {
    // Desktops offer the paths as text as well.
    QMimeData data;
    data.setUrls(urls);
    QStringList texts;
    for (const QUrl& url : urls)
        texts << url.toString();
    data.setText(texts.join('\n'));
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // A refused drag-enter means no drop event is sent at all.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

}  // namespace

TEST(DropTarget, ADropOfLocalFilesHandsTheirPathsToTheHandler) {
    QWidget window;
    std::vector<QStringList> drops;
    AcceptDroppedFiles(&window, [&](const QStringList& paths) { drops.push_back(paths); });
    EXPECT_TRUE(window.acceptDrops());

    // A path with non-ASCII characters and a space must come back exactly as given.
    EXPECT_TRUE(DragAndDrop(window, {QUrl::fromLocalFile("/home/user/写真/a b.jpg")}));
    EXPECT_TRUE(DragAndDrop(
        window, {QUrl::fromLocalFile("/tmp/1.png"), QUrl::fromLocalFile("/tmp/2.png")}));
    // Anything but local files is refused.
    EXPECT_FALSE(DragAndDrop(window, {QUrl("https://example.org/a.jpg")}));
    EXPECT_FALSE(DragAndDrop(window, {}));
    // The handler runs once the drop has been answered.
    EXPECT_TRUE(drops.empty());
    // The handler is called later from the event loop, so the loop runs until both accepted drops
    // have been delivered.
    ASSERT_TRUE(WaitUntil([&] { return drops.size() == 2; }));
    EXPECT_EQ(drops[0], QStringList({"/home/user/写真/a b.jpg"}));
    EXPECT_EQ(drops[1], QStringList({"/tmp/1.png", "/tmp/2.png"}));

    // Dropped on an edit of the window, a file is still the window's drop.
    QLineEdit edit(&window);
    // The edit's text stays empty afterwards, so the path did not land in the edit as typed text.
    EXPECT_TRUE(DragAndDrop(edit, {QUrl::fromLocalFile("/tmp/3.png")}));
    ASSERT_TRUE(WaitUntil([&] { return drops.size() == 3; }));
    EXPECT_EQ(edit.text(), "");

    // Passing nullptr removes the hook and turns drops off again.
    AcceptDroppedFiles(&window, nullptr);
    EXPECT_FALSE(window.acceptDrops());
    EXPECT_FALSE(DragAndDrop(window, {QUrl::fromLocalFile("/tmp/1.png")}));
}

TEST(DropTarget, AnErrorFromTheHandlerIsShown) {
    DialogScript script;
    QWidget window;
    AcceptDroppedFiles(&window, [](const QStringList&) { throw Exception("壊れた画像"); });
    DragAndDrop(window, {QUrl::fromLocalFile("/tmp/1.png")});
    ASSERT_TRUE(WaitUntil([&] { return !script.Shown().empty(); }));
    EXPECT_EQ(script.MessageTexts(), QStringList({"壊れた画像"}));
}

TEST(SystemClose, EveryCloseRequestReachesTheHandlerWhichDecides) {
    QWidget window;
    window.show();
    int requests = 0;
    bool allow = false;
    RouteSystemClose(&window, [&] {
        ++requests;
        if (allow)
            window.close();
    });
    // close() returns false because the handler decides. The request reaches the handler through
    // the event loop, and the window stays open while allow is false.
    EXPECT_FALSE(window.close());
    ASSERT_TRUE(WaitUntil([&] { return requests == 1; }));
    EXPECT_TRUE(window.isVisible());
    allow = true;
    // With allow set, the handler's own close() must go through rather than come back as a
    // request, so only two requests are counted.
    window.close();
    EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(requests, 2);
}

TEST(SystemClose, AnErrorFromTheHandlerIsShownAndTheWindowStays) {
    DialogScript script;
    QWidget window;
    window.show();
    RouteSystemClose(&window, [] { throw Exception("閉じられません"); });
    window.close();
    ASSERT_TRUE(WaitUntil([&] { return !script.Shown().empty(); }));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(script.MessageTexts(), QStringList({"閉じられません"}));
    // Removing the handler restores Qt's own close, so the next close() hides the window at once.
    RouteSystemClose(&window, nullptr);
    window.close();
    EXPECT_FALSE(window.isVisible());
}
