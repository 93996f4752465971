/*
 * Checks when and how the question card loads an animation page into a web view, using CardWorld's
 * shown card host over an empty bank with upload and flash folders. Each test adds questions with
 * a picture name (subpic) and a page name (dhlj), opens them in the host, and inspects
 * host->card->WebBrowser1, the group that holds it and the picture. The first slot relies on
 * running before any page has loaded in the process, because engineMapped can only tell whether
 * the engine library is mapped now. The last two slots listen on local sockets and check that a
 * page loads only from the flash folder and that nothing reaches the sockets.
 */
#include "CardWorld.h"
#include "MediaFiles.h"
#include "presentation/F_fdck.h"
#include "presentation/QuestionCard.h"
#include "support/TestSupport.h"
#include "ui/PictureBox.h"
#include "ui/WebView.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUdpSocket>

using Question = FixtureBank::Question;

namespace
{

// Whether this process has the web engine in memory. The first test relies on running before any page.
bool engineMapped()
{
    // Reads the process's memory map on Linux; when the file cannot be opened, the function
    // returns false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// A crossing with a car that brakes for the stop line, drawn and moved by the page itself.
const char *crossingPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>路口停车让行</title>
<style>
html, body { margin: 0; width: 100%; height: 100%; overflow: hidden; background: #bfe3b4; font-family: "Noto Sans CJK SC", sans-serif; }
#road { position: absolute; left: 0; right: 0; top: 92px; height: 70px; background: #5f6770; }
#cross { position: absolute; left: 190px; top: 0; bottom: 0; width: 74px; background: #5f6770; }
#dash { position: absolute; left: 0; right: 0; top: 125px; height: 0; border-top: 4px dashed #f5f5f5; }
#stop { position: absolute; left: 180px; top: 128px; width: 6px; height: 34px; background: #fff; }
#car { position: absolute; left: -70px; top: 132px; width: 58px; height: 24px; background: #1e5fbf; border-radius: 7px;
       animation: drive 4s ease-out infinite; }
#car::before { content: ""; position: absolute; left: 14px; top: -11px; width: 28px; height: 13px; background: #7eb2f2;
               border-radius: 6px 6px 0 0; }
#lamp { position: absolute; left: 272px; top: 28px; width: 22px; height: 56px; background: #222; border-radius: 5px; }
#lamp i { display: block; width: 14px; height: 14px; margin: 4px; border-radius: 50%; background: #d32f2f;
          box-shadow: 0 0 8px #ff5252; }
#lamp i + i { background: #444; box-shadow: none; }
#caption { position: absolute; left: 0; right: 0; bottom: 0; padding: 3px 0; text-align: center; color: #18441b;
            font-size: 15px; background: rgba(255, 255, 255, 0.82); }
@keyframes drive { 0% { left: -70px; } 70% { left: 118px; } 100% { left: 118px; } }
</style></head>
<body><div id="road"></div><div id="cross"></div><div id="dash"></div><div id="stop"></div>
<div id="car"></div><div id="lamp"><i></i><i></i><i></i></div><div id="caption">红灯亮时，在停止线以外停车等候</div>
</body></html>)HTML";

} // namespace

class TestAnimation : public QObject, CardWorld
{
    Q_OBJECT

  private:
    // Adds a question titled 第n题 with answer B and the given picture and page names; an empty name
    // means the question has none.
    void addQuestion(int subId, const QString &subpic, const QString &dhlj)
    {
        Question q{subId, 1, 1, QStringLiteral("第%1题").arg(subId), QStringLiteral("B")};
        q.subpic = subpic;
        q.dhlj = dhlj;
        bank->addQuestion(q);
    }

  private slots:
    void init()
    {
        // Each test starts with the plugin path set to the build's web view plugin;
        // missing_plugin_hides_the_animation_only points it elsewhere.
        WebView::SetPluginPathForTests(QStringLiteral(DRIVETEST_WEBVIEW_PLUGIN));
        StartCard();
    }

    void cleanup() { StopCard(); }

    void questions_without_a_card_page_never_load_the_engine()
    {
        // This must hold before anything in the process has loaded a page.
        QVERIFY(!engineMapped());
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/p.png")), {80, 60}));
        QVERIFY(MediaFiles::writePage(bankFile(QStringLiteral("flash/big.html")), QStringLiteral("big")));
        addQuestion(1, {}, {});
        addQuestion(2, QStringLiteral("p.png"), {});
        addQuestion(3, {}, QStringLiteral("gone"));
        // Only big.html is written, not the x-suffixed file that the loading tests write for a
        // page name, so question 4 has no card page either.
        addQuestion(4, {}, QStringLiteral("big")); // only the large page exists
        // The notes row refers to the same picture and page, for the Tfdck window opened below.
        bank->execute(QStringLiteral("INSERT INTO notes (noteId, subpic, dhlj) VALUES (1, 'p.png', 'big')"));

        host->open(QStringLiteral("SELECT * FROM subject ORDER BY subId"));
        // Three Next clicks draw questions 2-4 in turn, so every case passes through the card.
        for (int i = 0; i < 3; ++i) QTest::mouseClick(host->btnNext, Qt::LeftButton);
        QCOMPARE(host->card->lblTitle->text(), QStringLiteral("4、第4题"));
        EnlargeNoteId = 1;
        (new Tfdck())->show();
        // The wait lets the new window show and any deferred loading happen before the checks run.
        QTest::qWait(50);
        QVERIFY(!host->card->WebBrowser1);
        QVERIFY(!engineMapped());
    }

    void missing_plugin_hides_the_animation_only()
    {
        // With a plugin that does not exist, the card must still show the picture and the title,
        // hide only the animation group, and raise no message.
        WebView::SetPluginPathForTests(bankFile(QStringLiteral("no-such-plugin")));
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/p.png")), {80, 60}));
        QVERIFY(MediaFiles::writePage(bankFile(QStringLiteral("flash/dx.html")), QStringLiteral("d")));
        addQuestion(1, QStringLiteral("p.png"), QStringLiteral("d"));
        host->open(QStringLiteral("SELECT * FROM subject"));
        QVERIFY(messages->requests().isEmpty());
        QVERIFY(!host->card->WebBrowser1);
        QVERIFY(!host->card->group->isVisible());
        QVERIFY(host->card->pic->isVisible());
        QCOMPARE(host->card->lblTitle->text(), QStringLiteral("1、第1题"));
        QVERIFY(!engineMapped());
    }

    void card_page_is_shown_and_replaced_by_the_next()
    {
        QVERIFY(MediaFiles::writeBytes(bankFile(QStringLiteral("flash/crossingx.html")), crossingPage));
        QVERIFY(MediaFiles::writePage(bankFile(QStringLiteral("flash/otherx.html")),
                                      QStringLiteral("第二个动画")));
        Question q{1, 1, 1, QStringLiteral("驾驶机动车在路口遇到这种情况应该在停止线以外停车等候。"),
                   QStringLiteral("A")};
        q.dhlj = QStringLiteral("crossing");
        q.info = QStringLiteral("红灯亮时，禁止车辆通行，车辆应当在停止线以外停车等候，不得越线。");
        bank->addQuestion(q);
        addQuestion(2, {}, {});
        addQuestion(3, {}, QStringLiteral("other"));

        // Question 1 has a page, so opening creates the view; its load is asynchronous and is
        // awaited below.
        host->open(QStringLiteral("SELECT * FROM subject ORDER BY subId"));
        WebView *view = host->card->WebBrowser1;
        QVERIFY(view);
        QSignalSpy loads(view, &WebView::loadFinished);
        // The spy waits up to 30 s for the first loadFinished, which must report success.
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 30000);
        QCOMPARE(loads[0][0].toBool(), true);
        QCOMPARE(view->title(), QStringLiteral("路口停车让行"));
        QVERIFY(host->card->group->isVisible());
        // Only now is the engine mapped, after a page has actually loaded.
        QVERIFY(engineMapped());

        QTest::qWait(1500); // let the car reach the stop line
        QVERIFY(SaveScreenshot(host.get(), QStringLiteral("card-animation.png")));

        QTest::mouseClick(host->btnNext, Qt::LeftButton);
        // Question 2 has no page, so the group is hidden while the view itself is kept.
        QVERIFY(!host->card->group->isVisible());
        QTest::mouseClick(host->btnNext, Qt::LeftButton);
        QCOMPARE(host->card->WebBrowser1, view); // one view per window
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 30000);
        QCOMPARE(view->title(), QStringLiteral("第二个动画"));
        QVERIFY(host->card->group->isVisible());
    }

    void pages_read_only_the_flash_folder()
    {
        // A listening local server gives the page a real address to try; any connection it
        // receives would show that a request left the card.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString remote = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("flash/inside.png")), {10, 10}));
        QVERIFY(MediaFiles::writePicture(bankFile(QStringLiteral("upload/outside.png")), {10, 10}));
        // The page writes all four outcomes into its title once each has ended: an image in
        // flash/, one reached through ../ into upload/, and an image and a fetch from the server.
        // Only the flash image may load.
        const QString body = QStringLiteral(R"HTML(
<script>
const results = {};
function done(name, ok) {
  results[name] = ok ? 'loaded' : 'failed';
  const names = ['inside', 'outside', 'remote', 'fetch'];
  if (names.every(n => n in results)) document.title = names.map(n => n + ':' + results[n]).join(' ');
}
fetch('%1data.json').then(() => done('fetch', true), () => done('fetch', false));
</script>
<img src="inside.png" onload="done('inside', true)" onerror="done('inside', false)">
<img src="../upload/outside.png" onload="done('outside', true)" onerror="done('outside', false)">
<img src="%1x.png" onload="done('remote', true)" onerror="done('remote', false)">
)HTML")
                                 .arg(remote);
        QVERIFY(MediaFiles::writePage(bankFile(QStringLiteral("flash/probex.html")), QStringLiteral("probe"),
                                      body));
        addQuestion(1, {}, QStringLiteral("probe"));

        host->open(QStringLiteral("SELECT * FROM subject"));
        QVERIFY(host->card->WebBrowser1);
        QTRY_COMPARE_WITH_TIMEOUT(host->card->WebBrowser1->title(),
                                  QStringLiteral("inside:loaded outside:failed remote:failed fetch:failed"),
                                  30000);
        // No connection reached the server, so the remote image and the fetch never got through.
        QVERIFY(!server.hasPendingConnections());
    }

    // WebRTC goes round the request filter: a page asks a STUN server over UDP and a TURN server over TCP,
    // both listening here, and neither may hear from it.
    void pages_send_nothing_by_webrtc()
    {
        QUdpSocket stun;
        QVERIFY(stun.bind(QHostAddress::LocalHost, 0));
        QTcpServer turn;
        QVERIFY(turn.listen(QHostAddress::LocalHost));
        // finish keeps only the first state, so the 4-second timeout cannot overwrite an earlier
        // result, and any of the four states ends the wait below.
        const QString body = QStringLiteral(R"HTML(
<script>
function finish(state) { if (!document.title.startsWith('webrtc:')) document.title = 'webrtc:' + state; }
try {
  const pc = new RTCPeerConnection({iceServers: [
    {urls: 'stun:127.0.0.1:%1'},
    {urls: 'turn:127.0.0.1:%2?transport=tcp', username: 'u', credential: 'p'}]});
  pc.createDataChannel('probe');
  pc.onicegatheringstatechange = () => { if (pc.iceGatheringState === 'complete') finish('gathered'); };
  pc.createOffer().then(offer => pc.setLocalDescription(offer)).catch(() => finish('refused'));
  setTimeout(() => finish('waited'), 4000);
} catch (e) { finish('unavailable'); }
</script>
)HTML")
                                 .arg(stun.localPort())
                                 .arg(turn.serverPort());
        QVERIFY(
            MediaFiles::writePage(bankFile(QStringLiteral("flash/rtcx.html")), QStringLiteral("rtc"), body));
        addQuestion(1, {}, QStringLiteral("rtc"));

        host->open(QStringLiteral("SELECT * FROM subject"));
        QVERIFY(host->card->WebBrowser1);
        QTRY_VERIFY_WITH_TIMEOUT(host->card->WebBrowser1->title().startsWith(QStringLiteral("webrtc:")),
                                 30000);
        QTest::qWait(1500); // packets sent at the end of gathering have time to arrive
        // On failure the title is printed, showing how the page's attempt ended.
        QVERIFY2(!stun.hasPendingDatagrams(), qPrintable(host->card->WebBrowser1->title()));
        QVERIFY2(!turn.hasPendingConnections(), qPrintable(host->card->WebBrowser1->title()));
    }
};

DRIVETEST_TEST_MAIN(TestAnimation)
#include "tst_animation.moc"
