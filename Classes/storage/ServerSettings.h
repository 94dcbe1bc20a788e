#pragma once

#include <string>

// Where the server sync talks to and the placeholders it sends. Each comes from an environment
// variable when set, else from its default:
//   LUMIVANE_SERVER_URL  base address of the web service   (default "http://127.0.0.1:8080")
//   LUMIVANE_LOGIN_BODY  body of the login request         (default "1234")
//   LUMIVANE_SAVE_NAME   name sent with the save request   (default "guest")
struct ServerSettings {
    std::string baseAddress;
    std::string loginBody;
    std::string saveName;

    // The settings of this process's environment.
    static ServerSettings fromEnvironment();
};
