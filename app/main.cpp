// pulpwheel: parses the command line and hands over to the game runner.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::Parse(args);
    if (!parsed.options) {
        std::fprintf(stderr, "pulpwheel: %s\n", parsed.error.c_str());
        return 2;
    }
    return app::Run(*parsed.options);
}
