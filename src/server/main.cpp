/* main.cpp: brenmarl-server, the leaderboard server: its options, its store and courses, and
   serving until it is told to stop. */
#include "game_version.h"
#include "server/http_server.h"
#include "server/server_options.h"
#include "server/shipped_courses.h"

#include <QCoreApplication>
#include <sys/resource.h>
#include <sys/stat.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const t_options_read read = read_server_options(arguments);
    if (!read.options) {
        std::cerr << "brenmarl-server: " << read.fault << "\n";
        return 2;
    }
    const t_server_options& options = *read.options;
    if (options.help) {
        std::cout << server_help();
        return 0;
    }
    if (options.version) {
        std::cout << "brenmarl-server " << game_version << "\n";
        return 0;
    }

    // Only for the program's folder: the server runs no event loop.
    QCoreApplication app(argc, argv);
    const QString courses_path = options.courses.empty() ? default_courses_path(QCoreApplication::applicationDirPath())
                                                         : QString::fromStdString(options.courses);
    const t_courses_read courses = read_shipped_courses(courses_path);
    if (!courses.image) {
        std::cerr << "brenmarl-server: " << courses.fault << "\n";
        return 1;
    }

    // The signals that stop the server are waited for by a thread of their own, so that every
    // thread of the server is left alone by them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // The database's files hold the salted hashes of the players' tokens: the server's user's
    // alone, whatever umask it was started under.
    ::umask(077);
    t_server_limits limits;
    // A descriptor for each connection kept open, and some to spare for the database.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        const rlim_t wanted = static_cast<rlim_t>(limits.most_connections) + 256;
        if (files.rlim_cur < wanted) {
            files.rlim_cur = files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
            setrlimit(RLIMIT_NOFILE, &files);
            getrlimit(RLIMIT_NOFILE, &files);
        }
        // Past the descriptors it may have, the server closes idle connections rather than
        // failing to accept.
        if (files.rlim_cur < wanted)
            limits.most_connections = std::max(16, static_cast<int>(files.rlim_cur) - 256);
    }

    std::unique_ptr<t_store> store;
    try {
        store = std::make_unique<t_store>(open_database(options.db, options.connections));
    } catch (const std::exception& e) {
        std::cerr << "brenmarl-server: " << e.what() << "\n";
        return 1;
    }
    limits.submissions_per_minute = options.submissions_per_minute;
    limits.reads_per_minute = options.reads_per_minute;
    limits.demo_races_ranked = options.rank_demo_races;
    t_leaderboard_server server(*store, *courses.image, limits);
    const int port = server.bind(options.host, options.port);
    if (port < 0) {
        std::cerr << "brenmarl-server: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    const bool ipv6 = options.host.find(':') != std::string::npos;
    std::cout << "brenmarl-server: serving http://" << (ipv6 ? "[" + options.host + "]" : options.host) << ":" << port
              << "/ with the boards in " << (is_postgresql_address(options.db) ? "PostgreSQL" : options.db) << std::endl;

    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stop_signals, &signal);
        server.stop();
    });
    server.serve();
    // Stopped by other means than a signal: wake the watcher with one.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return 0;
}
