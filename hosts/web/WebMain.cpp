// The browser build: the page (web/index.html) loads this program with its
// resources; main hands over to the host, whose frames then run on the
// browser's animation frames.
#include "hosts/web/WebGame.h"

int main() {
    cubefly::WebGame::Main();
    return 0;
}
