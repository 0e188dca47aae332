// Discovery of the effective proxy from made-up machines: the default browser's settings,
// the environment, GNOME and KDE, proxy scripts served on loopback or found by WPAD, and the
// operator's manual proxy.
#include "TestHttpServer.h"
#include "settings/uFindProxyForUrl.h"
#include "settings/uIniFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>

namespace {

const QString Scheme = QStringLiteral("https");
const QString Target = QStringLiteral("www.quorvia.example");

// A machine whose environment, commands, name service and home folder are all made up. Files
// are real, under a temporary home; script downloads are real unless a test replaces them.
class FakeMachine {
public:
    FakeMachine() { QVERIFY(home.isValid()); }

    ProxySources sources() {
        ProxySources s = SystemProxySources();
        s.environment = [this](const QString &name) { return env.value(name); };
        s.runCommand = [this](const QString &program, const QStringList &arguments) {
            CommandOutput out;
            const QString key = (QStringList{program} + arguments).join(QLatin1Char(' '));
            if (commands.contains(key)) {
                out.finished = true;
                out.exitCode = 0;
                out.output = commands.value(key);
            }
            return out;
        };
        s.homeFolder = [this] { return home.path(); };
        s.lookupHost = [this](const QString &host) {
            lookups << host;
            return hosts.value(host);
        };
        s.localDomain = [this] { return domain; };
        s.myIpAddress = [] { return QStringLiteral("192.0.2.7"); };
        s.pacTimeoutMs = 1000;
        if (download)
            s.downloadPac = download;
        s.askCredentials = askCredentials;
        return s;
    }

    void writeFile(const QString &relative, const QByteArray &bytes) {
        const QString path = home.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void useFirefox(const QByteArray &prefs, bool withPrefsFile = true) {
        commands.insert("xdg-settings get default-web-browser", "firefox-esr.desktop\n");
        writeFile(".mozilla/firefox/profiles.ini",
                  "[Profile0]\nName=default-esr\nIsRelative=1\nPath=x1y2.default-esr\n"
                  "Default=1\n\n[General]\nStartWithLastProfile=1\n");
        if (withPrefsFile)
            writeFile(".mozilla/firefox/x1y2.default-esr/prefs.js",
                      "// Mozilla User Preferences\n" + prefs);
    }

    void useGnomeScript(const QString &url) {
        commands.insert("gsettings list-recursively org.gnome.system.proxy",
                        "org.gnome.system.proxy mode 'auto'\n"
                        "org.gnome.system.proxy autoconfig-url '" +
                            url.toUtf8() + "'\n");
    }

    void useKdeProxy(const QByteArray &server) {
        writeFile(".config/kioslaverc",
                  "[Proxy Settings]\nProxyType=1\nhttpsProxy=" + server + "\n");
    }

    DiscoveredProxy discover(const QString &scheme = Scheme) {
        TDM_Admin admin(sources());
        admin.TargetHost = Target;
        const DiscoveredProxy found = admin.Discover(scheme);
        trace = admin.ProxyInfo.Trace;
        return found;
    }

    QTemporaryDir home;
    QHash<QString, QString> env;
    QHash<QString, QByteArray> commands;
    QHash<QString, QStringList> hosts;
    QString domain;
    QStringList lookups;
    std::function<PacDownload(const QUrl &, const QString &, const QString &, qint64)> download;
    std::function<bool(const QUrl &, QString &, QString &)> askCredentials;
    QStringList trace;
};

// Serves proxy scripts on loopback: /<name>.pac from `scripts`; /auth.pac asks for Basic
// credentials op:secret first.
class ScriptServer {
public:
    ScriptServer() {
        server.setHandler([this](const TestHttpServer::Request &r) {
            ++requests;
            const QByteArray name = r.path.mid(1);
            if (name == "auth.pac" &&
                r.header("Authorization") != "Basic " + QByteArray("op:secret").toBase64()) {
                TestHttpServer::Response response;
                response.status = 401;
                response.body = "who are you";
                response.headers.append(
                    qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"pac\"")));
                server.respond(r.id, response);
                return;
            }
            if (!scripts.contains(name)) {
                server.respond(r.id, 404, "none");
                return;
            }
            server.respond(r.id, 200, scripts.value(name), "application/x-ns-proxy-autoconfig");
        });
        QVERIFY(server.listen());
    }
    QString url(const char *name) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server.port()).arg(name);
    }
    static QByteArray answering(const QByteArray &answer) {
        return "function FindProxyForURL(url, host) { return '" + answer + "'; }";
    }

    TestHttpServer server;
    QHash<QByteArray, QByteArray> scripts;
    int requests = 0;
};

// The same sources with every call to the machine counted.
ProxySources counting(ProxySources s, std::atomic<int> &calls) {
    const auto wrap = [&calls](auto f) {
        return [&calls, f](auto &&...args) {
            ++calls;
            return f(std::forward<decltype(args)>(args)...);
        };
    };
    s.environment = wrap(s.environment);
    s.runCommand = wrap(s.runCommand);
    s.homeFolder = wrap(s.homeFolder);
    s.readFile = wrap(s.readFile);
    s.listSubfolders = wrap(s.listSubfolders);
    s.downloadPac = wrap(s.downloadPac);
    s.lookupHost = wrap(s.lookupHost);
    s.localDomain = wrap(s.localDomain);
    return s;
}

QString hostPort(const DiscoveredProxy &p) {
    return p.Host.isEmpty() ? QStringLiteral("direct") : p.Host + ':' + QString::number(p.Port);
}

} // namespace

class TestProxyDiscovery : public QObject {
    Q_OBJECT
private slots:
    void nothingConfiguredIsDirect();
    void environmentForms_data();
    void environmentForms();
    void desktopSettingsAndTheirOrder();
    void firefoxProxyTypes_data();
    void firefoxProxyTypes();
    void firefoxProfileFolders();
    void scriptAnswersOnLoopback_data();
    void scriptAnswersOnLoopback();
    void brokenScriptGoesOnToTheNextSource_data();
    void brokenScriptGoesOnToTheNextSource();
    void scriptServerAsksForCredentials();
    void wpadByDns();
    void scriptFromAFile();
    void effectiveProxy();
    void cachedResolveOnAnyThread();
    void realMachineSources();
};

void TestProxyDiscovery::nothingConfiguredIsDirect() {
    FakeMachine machine;
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::Hidden);
    const DiscoveredProxy found = machine.discover();
    QCOMPARE(hostPort(found), QString("direct"));
    QVERIFY(found.Source.isEmpty());
    // Nothing was created in the current folder on the way.
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TestProxyDiscovery::environmentForms_data() {
    using Env = QHash<QString, QString>;
    QTest::addColumn<Env>("env");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("url with credentials")
        << Env{{"http_proxy", "http://user:pw@h:3128/"}} << "https"
        << "h:3128"
        << "user"
        << "pw";
    QTest::newRow("bare https_proxy") << Env{{"https_proxy", "h:8080"}} << "https"
                                      << "h:8080"
                                      << ""
                                      << "";
    QTest::newRow("upper case") << Env{{"HTTPS_PROXY", "http://up:8081"}} << "https"
                                << "up:8081"
                                << ""
                                << "";
    QTest::newRow("lower case wins")
        << Env{{"HTTPS_PROXY", "up:1"}, {"https_proxy", "low:2"}} << "https"
        << "low:2"
        << ""
        << "";
    QTest::newRow("each scheme its own")
        << Env{{"http_proxy", "plain:1"}, {"https_proxy", "secure:2"}} << "HTTP"
        << "plain:1"
        << ""
        << "";
    QTest::newRow("no_proxy names the domain")
        << Env{{"https_proxy", "h:8080"}, {"no_proxy", "localhost, .quorvia.example"}} << "https"
        << "direct"
        << ""
        << "";
    QTest::newRow("NO_PROXY upper case")
        << Env{{"https_proxy", "h:8080"}, {"NO_PROXY", "quorvia.example"}} << "https"
        << "direct"
        << ""
        << "";
    QTest::newRow("no_proxy for others")
        << Env{{"https_proxy", "h:8080"}, {"no_proxy", "quorvia.org,other.example"}} << "https"
        << "h:8080"
        << ""
        << "";
    QTest::newRow("all_proxy") << Env{{"all_proxy", "http://all:3"}} << "https"
                               << "all:3"
                               << ""
                               << "";
    QTest::newRow("socks only") << Env{{"ALL_PROXY", "socks5://s:1080"}} << "https"
                                << "direct"
                                << ""
                                << "";
    QTest::newRow("no port") << Env{{"https_proxy", "http://h/"}} << "https"
                             << "h:8080"
                             << ""
                             << "";
    QTest::newRow("garbage") << Env{{"https_proxy", "::::"}} << "https"
                             << "direct"
                             << ""
                             << "";
}

void TestProxyDiscovery::environmentForms() {
    using Env = QHash<QString, QString>;
    QFETCH(Env, env);
    QFETCH(QString, scheme);
    QFETCH(QString, proxy);
    QFETCH(QString, user);
    QFETCH(QString, password);
    FakeMachine machine;
    machine.env = env;
    const DiscoveredProxy found = machine.discover(scheme);
    QCOMPARE(hostPort(found), proxy);
    QCOMPARE(found.User, user);
    QCOMPARE(found.Password, password);
}

void TestProxyDiscovery::desktopSettingsAndTheirOrder() {
    FakeMachine machine;
    machine.commands.insert("gsettings list-recursively org.gnome.system.proxy",
                            "org.gnome.system.proxy mode 'manual'\n"
                            "org.gnome.system.proxy.https host 'gnome.example'\n"
                            "org.gnome.system.proxy.https port 3128\n"
                            "org.gnome.system.proxy ignore-hosts ['localhost']\n");
    machine.useKdeProxy("http://kde.example 3129");
    QCOMPARE(hostPort(machine.discover()), QString("gnome.example:3128"));
    QCOMPARE(machine.discover().Source, QString("GNOME"));

    machine.env.insert("XDG_CURRENT_DESKTOP", "KDE");
    QCOMPARE(hostPort(machine.discover()), QString("kde.example:3129"));

    machine.env.insert("https_proxy", "env.example:1");
    QCOMPARE(hostPort(machine.discover()), QString("env.example:1"));

    // GNOME without a proxy for https uses its http proxy; its ignore-hosts apply.
    FakeMachine gnome;
    gnome.commands.insert("gsettings list-recursively org.gnome.system.proxy",
                          "org.gnome.system.proxy mode 'manual'\n"
                          "org.gnome.system.proxy.http host 'http.example'\n"
                          "org.gnome.system.proxy.http port 8000\n"
                          "org.gnome.system.proxy ignore-hosts ['*.quorvia.org']\n");
    QCOMPARE(hostPort(gnome.discover()), QString("http.example:8000"));
    gnome.commands["gsettings list-recursively org.gnome.system.proxy"] +=
        "org.gnome.system.proxy ignore-hosts ['*.quorvia.example']\n";
    QCOMPARE(hostPort(gnome.discover()), QString("direct"));
}

void TestProxyDiscovery::firefoxProxyTypes_data() {
    QTest::addColumn<QByteArray>("prefs");
    QTest::addColumn<bool>("prefsFile");
    QTest::addColumn<QString>("proxy");
    const QByteArray servers = "user_pref(\"network.proxy.http\", \"ff.example\");\n"
                               "user_pref(\"network.proxy.http_port\", 3128);\n"
                               "user_pref(\"network.proxy.ssl\", \"ffs.example\");\n"
                               "user_pref(\"network.proxy.ssl_port\", 3129);\n"
                               "user_pref(\"network.proxy.autoconfig_url\", \"%PAC%\");\n";
    const auto type = [](int t) {
        return "user_pref(\"network.proxy.type\", " + QByteArray::number(t) + ");\n";
    };
    // The environment names env.example:1 throughout: it is what the system says.
    QTest::newRow("1 manual") << servers + type(1) << true << "ffs.example:3129";
    QTest::newRow("1 manual, http only") << "user_pref(\"network.proxy.http\", \"proxy.local\");\n"
                                            "user_pref(\"network.proxy.http_port\", 3128);\n" +
                                                type(1)
                                         << true << "proxy.local:3128";
    QTest::newRow("1 manual, domain bypassed")
        << servers + type(1) + "user_pref(\"network.proxy.no_proxies_on\", \"quorvia.example\");"
        << true << "direct";
    QTest::newRow("0 direct") << servers + type(0) << true << "direct";
    QTest::newRow("2 script") << servers + type(2) << true << "pac.example:8000";
    QTest::newRow("2 script missing")
        << QByteArray(servers).replace("%PAC%", "%MISSING%") + type(2) << true << "env.example:1";
    QTest::newRow("4 auto-detect") << servers + type(4) << true << "wpad.example:3128";
    QTest::newRow("5 system") << servers + type(5) << true << "env.example:1";
    QTest::newRow("no type") << servers << true << "env.example:1";
    QTest::newRow("no prefs.js") << QByteArray() << false << "env.example:1";
    QTest::newRow("binary prefs.js")
        << QByteArray("\0\xff\xfe user_pref(", 14) << true << "env.example:1";
}

void TestProxyDiscovery::firefoxProxyTypes() {
    ScriptServer scripts;
    scripts.scripts.insert("proxy.pac", ScriptServer::answering("PROXY pac.example:8000"));
    FakeMachine machine;
    machine.env.insert("https_proxy", "env.example:1");
    machine.domain = "corp.example";
    machine.hosts.insert("wpad.corp.example", {"192.0.2.80"});
    machine.download = [](const QUrl &url, const QString &, const QString &, qint64) {
        PacDownload d;
        if (url == QUrl("http://wpad.corp.example/wpad.dat")) {
            d.transferred = true;
            d.status = 200;
            d.body = ScriptServer::answering("PROXY wpad.example:3128");
            return d;
        }
        return SystemProxySources().downloadPac(url, {}, {}, 1 << 20);
    };
    QFETCH(QByteArray, prefs);
    QFETCH(bool, prefsFile);
    QFETCH(QString, proxy);
    prefs.replace("%PAC%", scripts.url("proxy.pac").toUtf8());
    prefs.replace("%MISSING%", scripts.url("missing.pac").toUtf8());
    machine.useFirefox(prefs, prefsFile);
    const DiscoveredProxy found = machine.discover();
    QVERIFY2(hostPort(found) == proxy, qPrintable(machine.trace.join('\n')));
}

void TestProxyDiscovery::firefoxProfileFolders() {
    const QByteArray manual = "user_pref(\"network.proxy.type\", 1);\n"
                              "user_pref(\"network.proxy.ssl\", \"flat.example\");\n"
                              "user_pref(\"network.proxy.ssl_port\", 3128);\n";
    // A Flatpak Firefox without profiles.ini: the first ".default" folder is the profile.
    FakeMachine machine;
    machine.commands.insert("xdg-settings get default-web-browser", "org.mozilla.firefox.desktop");
    machine.writeFile(".var/app/org.mozilla.firefox/.mozilla/firefox/cache/x", "");
    machine.writeFile(".var/app/org.mozilla.firefox/.mozilla/firefox/q.default/prefs.js", manual);
    QCOMPARE(hostPort(machine.discover()), QString("flat.example:3128"));

    // Found through xdg-mime when xdg-settings has no answer; an absolute profile path.
    FakeMachine mime;
    mime.commands.insert("xdg-mime query default x-scheme-handler/https", "firefox.desktop\n");
    const QString elsewhere = mime.home.filePath("elsewhere");
    mime.writeFile(".mozilla/firefox/profiles.ini",
                   "[Profile0]\nIsRelative=0\nPath=" + elsewhere.toUtf8() + "\n");
    mime.writeFile("elsewhere/prefs.js", QByteArray(manual).replace("flat", "abs"));
    QCOMPARE(hostPort(mime.discover()), QString("abs.example:3128"));
}

void TestProxyDiscovery::scriptAnswersOnLoopback_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("proxy");
    QTest::newRow("direct") << ScriptServer::answering("DIRECT") << "direct";
    QTest::newRow("proxy") << ScriptServer::answering("PROXY p1:3128; DIRECT") << "p1:3128";
    QTest::newRow("list") << ScriptServer::answering("PROXY a:1; SOCKS b:2; DIRECT") << "a:1";
    QTest::newRow("socks first") << ScriptServer::answering("SOCKS b:2; PROXY a:1") << "a:1";
    QTest::newRow("socks alone") << ScriptServer::answering("SOCKS b:2") << "direct";
    QTest::newRow("no port") << ScriptServer::answering("PROXY p1") << "p1:8080";
    QTest::newRow("helpers")
        << QByteArray("function FindProxyForURL(url, host) {\n"
                      "  if (isInNet(myIpAddress(), '192.0.2.0', '255.255.255.0') &&\n"
                      "      shExpMatch(url, 'https://*.quorvia.example/*'))\n"
                      "    return 'PROXY office:3128';\n"
                      "  return 'DIRECT';\n}")
        << "office:3128";
    QTest::newRow("never ends") << QByteArray(
                                       "function FindProxyForURL(url, host) { while (true) {} }")
                                << "direct";
}

void TestProxyDiscovery::scriptAnswersOnLoopback() {
    QFETCH(QByteArray, script);
    QFETCH(QString, proxy);
    ScriptServer scripts;
    scripts.scripts.insert("proxy.pac", script);
    FakeMachine machine;
    machine.useGnomeScript(scripts.url("proxy.pac"));
    const DiscoveredProxy found = machine.discover();
    QVERIFY2(hostPort(found) == proxy, qPrintable(machine.trace.join('\n')));
    QCOMPARE(scripts.requests, 1);
}

void TestProxyDiscovery::brokenScriptGoesOnToTheNextSource_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("path");
    QTest::newRow("not found") << QByteArray() << "missing.pac";
    QTest::newRow("empty") << QByteArray("") << "proxy.pac";
    QTest::newRow("syntax error") << QByteArray("function FindProxyForURL(") << "proxy.pac";
    QTest::newRow("endless top level")
        << QByteArray("for (;;) {}\nfunction FindProxyForURL() { return 'PROXY x:1'; }")
        << "proxy.pac";
    QTest::newRow("too large") << "/*" + QByteArray(TProxyInfo::MaxScriptBytes, 'x') + "*/" +
                                      ScriptServer::answering("PROXY big:1")
                               << "proxy.pac";
    QTest::newRow("not a web address") << QByteArray() << "ftp://127.0.0.1/p.pac";
}

void TestProxyDiscovery::brokenScriptGoesOnToTheNextSource() {
    QFETCH(QByteArray, script);
    QFETCH(QString, path);
    ScriptServer scripts;
    if (!script.isNull())
        scripts.scripts.insert("proxy.pac", script);
    FakeMachine machine;
    machine.useGnomeScript(path.contains("://") ? path : scripts.url(path.toUtf8().constData()));
    machine.useKdeProxy("kde.example:3129");
    QCOMPARE(hostPort(machine.discover()), QString("kde.example:3129"));
    QVERIFY(machine.trace.join('\n').contains("GNOME: proxy script not available"));
}

void TestProxyDiscovery::scriptServerAsksForCredentials() {
    ScriptServer scripts;
    scripts.scripts.insert("auth.pac", ScriptServer::answering("PROXY authed:3128"));
    FakeMachine machine;
    machine.useGnomeScript(scripts.url("auth.pac"));
    int asked = 0;
    machine.askCredentials = [&](const QUrl &url, QString &user, QString &password) {
        ++asked;
        if (url.port() != scripts.server.port())
            return false;
        user = "op";
        password = asked == 1 ? "wrong" : "secret";
        return true;
    };
    QCOMPARE(hostPort(machine.discover()), QString("authed:3128"));
    QCOMPARE(asked, 2);

    // Cancel in the dialog: the script is not used, and discovery goes on.
    machine.askCredentials = [&](const QUrl &, QString &, QString &) { return false; };
    machine.useKdeProxy("kde.example:3129");
    QCOMPARE(hostPort(machine.discover()), QString("kde.example:3129"));
    QVERIFY(machine.trace.join('\n').contains("HTTP StatusCode 401"));

    // A dialog that keeps answering wrongly is asked a bounded number of times.
    asked = 0;
    machine.askCredentials = [&](const QUrl &, QString &user, QString &password) {
        ++asked;
        user = "op";
        password = "wrong";
        return true;
    };
    QCOMPARE(hostPort(machine.discover()), QString("kde.example:3129"));
    QVERIFY(asked > 0 && asked <= 3);
}

void TestProxyDiscovery::wpadByDns() {
    FakeMachine machine;
    machine.commands.insert("gsettings list-recursively org.gnome.system.proxy",
                            "org.gnome.system.proxy mode 'auto'\n"
                            "org.gnome.system.proxy autoconfig-url ''\n");
    machine.domain = "branch.corp.example.";
    machine.hosts.insert("wpad.corp.example", {"192.0.2.80"});
    machine.hosts.insert("wpad.example", {"198.51.100.1"}); // must never be asked
    QStringList fetched;
    machine.download = [&](const QUrl &url, const QString &, const QString &, qint64) {
        fetched << url.toString();
        PacDownload d;
        d.transferred = true;
        d.status = 200;
        d.body = ScriptServer::answering("PROXY wpad-proxy:3128");
        return d;
    };
    QCOMPARE(hostPort(machine.discover()), QString("wpad-proxy:3128"));
    QCOMPARE(machine.lookups, QStringList({"wpad.branch.corp.example", "wpad.corp.example"}));
    QCOMPARE(fetched, QStringList{"http://wpad.corp.example/wpad.dat"});

    // Nothing found anywhere: direct, and the lookups stop above the top-level domain.
    machine.hosts.clear();
    machine.lookups.clear();
    QCOMPARE(hostPort(machine.discover()), QString("direct"));
    QCOMPARE(machine.lookups, QStringList({"wpad.branch.corp.example", "wpad.corp.example"}));

    // A machine without a domain does not guess one.
    machine.domain.clear();
    machine.lookups.clear();
    QCOMPARE(hostPort(machine.discover()), QString("direct"));
    QVERIFY(machine.lookups.isEmpty());
}

void TestProxyDiscovery::scriptFromAFile() {
    FakeMachine machine;
    machine.writeFile("proxy.pac", ScriptServer::answering("PROXY file:3128"));
    machine.writeFile(".config/kioslaverc",
                      "[Proxy Settings]\nProxyType=2\nProxy Config Script=file://" +
                          machine.home.filePath("proxy.pac").toUtf8() + "\n");
    QCOMPARE(hostPort(machine.discover()), QString("file:3128"));
}

void TestProxyDiscovery::effectiveProxy() {
    FakeMachine machine;
    machine.env.insert("https_proxy", "http://envuser:envpw@env.example:3128");
    TDM_Admin admin(machine.sources());
    admin.TargetHost = Target;

    Settings manual;
    manual.ManProxy = true;
    manual.ProxyName = " manual.example ";
    manual.ProxyPort = 3129;
    manual.ProxyUserCode = "op";
    manual.ProxyPassword = "pw";
    EffectiveProxyState state = ComputeEffectiveProxy(manual, admin, Scheme);
    QCOMPARE(state.EffectiveProxyHost, QString("manual.example"));
    QCOMPARE(state.EffectiveProxyPort, 3129);
    QCOMPARE(state.EffectiveProxyUser, QString("op"));
    QCOMPARE(state.EffectiveProxyPassword, QString("pw"));

    // Discovery: the settings' credentials do not travel to a proxy found elsewhere.
    manual.ManProxy = false;
    state = ComputeEffectiveProxy(manual, admin, {});
    QCOMPARE(state.EffectiveProxyHost, QString("env.example"));
    QCOMPARE(state.EffectiveProxyPort, 3128);
    QCOMPARE(state.EffectiveProxyUser, QString("envuser"));
    QCOMPARE(state.EffectiveProxyPassword, QString("envpw"));

    // A script's DIRECT: no host, and nothing else of a proxy either.
    ScriptServer scripts;
    scripts.scripts.insert("proxy.pac", ScriptServer::answering("DIRECT"));
    machine.env.clear();
    machine.useGnomeScript(scripts.url("proxy.pac"));
    TDM_Admin direct(machine.sources());
    direct.TargetHost = Target;
    QString host = "stale";
    int port = -1;
    direct.FindProxyForUrl("HTTPS", host, port);
    QCOMPARE(host, QString());
    QCOMPARE(port, 8080); // what the connection settings dialog shows for a script's DIRECT
    state = ComputeEffectiveProxy(manual, direct, Scheme);
    QCOMPARE(state.EffectiveProxyHost, QString());
    QCOMPARE(state.EffectiveProxyPort, 0);

    // The process-wide result the logon reads.
    settings() = manual;
    settings().ManProxy = true;
    ResolveEffectiveProxy(machine.sources(), Scheme);
    QCOMPARE(::effectiveProxy().EffectiveProxyHost, QString("manual.example"));
    settings().ManProxy = false;
    ResolveEffectiveProxy(machine.sources(), Scheme);
    QCOMPARE(::effectiveProxy().EffectiveProxyHost, QString());
    QCOMPARE(::effectiveProxy().EffectiveProxyUser, QString());
}

// A resolve with unchanged settings asks the machine nothing; a changed setting or an
// invalidation asks again; a worker thread gets what the main thread gets, and the script
// server's credentials are asked for on the main thread.
void TestProxyDiscovery::cachedResolveOnAnyThread() {
    FakeMachine machine;
    ScriptServer scripts;
    scripts.scripts.insert("auth.pac", ScriptServer::answering("PROXY p1:3128; DIRECT"));
    machine.useGnomeScript(scripts.url("auth.pac"));
    std::atomic<int> calls{0};
    ProxySources sources = counting(machine.sources(), calls);
    sources.askCredentials = AskProxyCredentials;
    QList<QThread *> promptedOn;
    SetProxyCredentialsPrompt([&](const QUrl &, QString &user, QString &password) {
        promptedOn.append(QThread::currentThread());
        user = "op";
        password = "secret";
        return true;
    });
    ProxyResolver resolver(sources);

    ProxyRequest request = ProxyRequestFor(Settings{}, "HTTPS");
    request.TargetHost = Target;
    const EffectiveProxyState onMain = resolver.Resolve(request);
    QCOMPARE(onMain.EffectiveProxyHost, QString("p1"));
    QCOMPARE(onMain.EffectiveProxyPort, 3128);
    const int firstCalls = calls;
    QVERIFY(firstCalls > 0);
    QCOMPARE(resolver.Resolve(request), onMain);
    QCOMPARE(calls, firstCalls);

    ProxyRequest manual = request;
    manual.ManProxy = true;
    manual.ProxyName = "manual.example";
    manual.ProxyPort = 3129;
    QCOMPARE(resolver.Resolve(manual).EffectiveProxyHost, QString("manual.example"));
    QCOMPARE(calls, firstCalls); // a manual proxy needs no discovery
    QCOMPARE(resolver.Resolve(request), onMain);
    QCOMPARE(calls, 2 * firstCalls);

    resolver.Invalidate();
    QFuture<EffectiveProxyState> onWorker =
        QtConcurrent::run([&resolver, request] { return resolver.Resolve(request); });
    // The main thread keeps its event loop running, as the console does: the script server and
    // the credentials prompt live here.
    QTRY_VERIFY_WITH_TIMEOUT(onWorker.isFinished(), 60000);
    QCOMPARE(onWorker.result(), onMain);
    QCOMPARE(calls, 3 * firstCalls);
    QCOMPARE(promptedOn, QList<QThread *>(3, QThread::currentThread()));
    QCOMPARE(resolver.Resolve(request), onMain);
    QCOMPARE(calls, 3 * firstCalls);
    SetProxyCredentialsPrompt({});
}

// The real sources keep their bounds: sizes, failures to start, names that do not resolve.
void TestProxyDiscovery::realMachineSources() {
    const ProxySources real = SystemProxySources();
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    QCOMPARE(real.readFile(path, 100).value_or("?").size(), 100);
    QVERIFY(!real.readFile(path, 99));
    QVERIFY(!real.readFile(dir.filePath("missing"), 100));

    const CommandOutput echo = real.runCommand("sh", {"-c", "echo firefox.desktop; exit 3"});
    QVERIFY(echo.finished);
    QCOMPARE(echo.exitCode, 3);
    QCOMPARE(echo.output, QByteArray("firefox.desktop\n"));
    QVERIFY(!real.runCommand("/nonexistent/xdg-settings", {}).finished);

    QCOMPARE(real.lookupHost("127.0.0.1"), QStringList{"127.0.0.1"});
    QVERIFY(real.lookupHost("no-such-host.invalid").isEmpty());
    QVERIFY(!real.lookupHost("localhost").isEmpty());

    const PacDownload refused = real.downloadPac(QUrl("ftp://127.0.0.1/x"), {}, {}, 10);
    QVERIFY(!refused.transferred);
    ScriptServer scripts;
    scripts.scripts.insert("p.pac", "0123456789");
    QCOMPARE(real.downloadPac(QUrl(scripts.url("p.pac")), {}, {}, 10).body,
             QByteArray("0123456789"));
    const PacDownload large = real.downloadPac(QUrl(scripts.url("p.pac")), {}, {}, 9);
    QVERIFY(large.tooLarge);
    QVERIFY(large.body.isEmpty());
    QCOMPARE(real.downloadPac(QUrl(scripts.url("none.pac")), {}, {}, 10).status, 404);
}

QTEST_GUILESS_MAIN(TestProxyDiscovery)
#include "tst_proxy_discovery.moc"
