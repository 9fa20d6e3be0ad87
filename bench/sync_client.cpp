// The web sync's channel against a local HTTPS peer (tests/support/localhttpsserver, the peer of the
// sync's tests, with its test certificate authority trusted): posting a 6 MB meet document and
// reading a 5 MB reply through SyncClient::doServerInteraction (the reply reader every exchange,
// the meet sync's included, uses), beside a plain QNetworkAccessManager post of the same bytes
// reading the same reply. And ZipMeetBackup of the synthetic meet's folder (10,000 swims,
// 1,500 athletes, 200 events) beside ZipArchive::create of the same files.
// Run: build/bench/bench_sync_client. The summary at the end holds the figures against their limits.

#include "../tests/support/localhttpsserver.h"
#include "platform/http.h"
#include "platform/zip.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/syncpeer.h"
#include "support/synthmeet.h"
#include "sync/syncbackup.h"
#include "sync/syncclient.h"
#include "sync/syncflags.h"
#include "sync/syncsettings.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 37;
const QString MeetSyncPath = QStringLiteral("/Corvalen/corvalenMeetSync");

// A document of entry lines like the meet sync's, about `bytes` long.
QString document(qsizetype bytes)
{
    QString xml;
    xml.reserve(bytes + 200);
    for (int i = 1; xml.size() < bytes; ++i)
        xml += QStringLiteral("<IEntry dbid=\"-%1\" swimmerID=\"-%2\" eventID=\"%3\" seed=\"6543\" heat=\"-1\" "
                              "lane=\"-1\" course=\"Y\" scratched=\"0\" bonus=\"0\" exhibition=\"0\"/>\n")
                   .arg(i)
                   .arg(i % 1500 + 1)
                   .arg(i % 200 + 1);
    return xml;
}

QByteArray reply(qsizetype bytes)
{
    QByteArray r = "<Corvalen success=\"1\" lastDownload=\"45123.5\">\n";
    for (int i = 1; r.size() < bytes; ++i)
        r += "<REMAP entity=\"IEntry\" tmpid=\"-" + QByteArray::number(i) + "\" dbid=\"" +
             QByteArray::number(100000 + i) + "\"/>\n";
    return r + "</Corvalen>";
}

struct Channel {
    QTemporaryDir home;
    LocalHttpsServer peer;
    QString xml;
    QByteArray answer;
    QByteArray body; // the client's multipart body, for the baseline

    Channel()
    {
        bench::startSyncPeer(peer);
        meetState().BasePath = home.path();
        xml = document(6 << 20);
        answer = reply(5 << 20);
        peer.setAnswer(MeetSyncPath, answer);
        body = SyncClient::multipartBody(QStringLiteral(" <Corvalen email=\"a@b.org\" password=\"x\" alias=\"A\" "
                                                        "lastDownload=\"0\" version=\"\"  >  "),
                                         xml, QStringLiteral("</Corvalen>"))
                   .toUtf8();
        std::printf("Document %lld bytes, reply %lld bytes.\n", static_cast<long long>(body.size()),
                    static_cast<long long>(answer.size()));
    }
};

Channel& channel()
{
    static Channel c;
    return c;
}

// The client as the benchmarks sign in: the account of the baseline's body, against the local peer.
void signIn(SyncClient& client)
{
    client.setCredentials(QStringLiteral("a@b.org"), QStringLiteral("x"), QStringLiteral("A"), 0);
    client.setTestMode(QStringLiteral("L"));
}

// The meet sync's post: the client reads the reply as the meet sync applies it.
void BM_SyncClientPost(benchmark::State& state)
{
    Channel& c = channel();
    SyncClient client;
    signIn(client);
    for (auto _ : state) {
        const auto reply = client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), c.xml);
        if (!reply || !syncFlags().ServerReplyOk || reply->count(u"REMAP") < 60000)
            state.SkipWithError("The post got no parsed reply.");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainPost(benchmark::State& state)
{
    Channel& c = channel();
    const QUrl url(c.peer.baseAddress() + MeetSyncPath);
    for (auto _ : state) {
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(ssl.caCertificates() + QList<QSslCertificate>{LocalHttpsServer::caCertificate()});
        request.setSslConfiguration(ssl);
        request.setRawHeader("Content-Type", "multipart/form-data; boundary=CORVALEN_MULTIPART_BOUNDARY");
        QNetworkReply* r = manager.post(request, c.body);
        QEventLoop loop;
        QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!r->isFinished())
            loop.exec();
        if (r->readAll().size() != c.answer.size())
            state.SkipWithError("The plain post got no reply.");
        delete r;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SyncClientPost)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PlainPost)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// ---- the rolling backup of the synthetic meet

struct Backup {
    QTemporaryDir home;
    bench::SynthMeet meet;
    QList<ZipArchive::Source> sources;

    Backup()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        const QFileInfoList files = QDir(home.path() + QLatin1Char('/') + meet.folder).entryInfoList(QDir::Files);
        for (const QFileInfo& f : files)
            sources.append({f.absoluteFilePath(), f.fileName()});
        std::printf("Synthetic meet (seed %u): %d entries, %d athletes, %d events; %lld files in the folder.\n", Seed,
                    meet.individualEntries, meet.athletes, meet.eventNumbers, static_cast<long long>(sources.size()));
    }
};

Backup& backup()
{
    static Backup b;
    return b;
}

void BM_ZipMeetBackup(benchmark::State& state)
{
    Backup& b = backup();
    bench::openAsCurrentMeet(b.home.path(), b.meet);
    for (auto _ : state)
        ZipMeetBackup();
    if (!QFileInfo::exists(syncBackupPath(1)))
        state.SkipWithError("No archive was written.");
    state.SetItemsProcessed(state.iterations());
    meetState().MeetDatabase.reset();
    meetState().ReportDatabase.reset();
}

void BM_ZipArchiveCreate(benchmark::State& state)
{
    Backup& b = backup();
    const QString archive = b.home.path() + QStringLiteral("/plain.zip");
    for (auto _ : state) {
        if (!ZipArchive::create(archive, b.sources).ok)
            state.SkipWithError("The plain archive was not written.");
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ZipMeetBackup)->Unit(benchmark::kMillisecond)->Iterations(12)->UseRealTime();
BENCHMARK(BM_ZipArchiveCreate)->Unit(benchmark::kMillisecond)->Iterations(12)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::BenchProgram program(argc, argv, bench::NobodyPrompts::Answer::AlwaysOk);
    channel();
    backup();
    return bench::runWithSummary(
        argc, argv,
        {{"SyncClient (the meet sync's post): post 6 MB, read a 5 MB reply, against a plain post",
          "BM_SyncClientPost", "BM_PlainPost", 0},
         {"ZipMeetBackup of the synthetic meet against ZipArchive::create", "BM_ZipMeetBackup",
          "BM_ZipArchiveCreate", 0}},
        {{"SyncClient post and reply (the meet sync's reader)", "BM_SyncClientPost", 1.0},
         {"ZipMeetBackup of the synthetic meet", "BM_ZipMeetBackup", 1.0}},
        3);
}
