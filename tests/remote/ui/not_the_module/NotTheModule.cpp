// A module that loads but is not the web panel's: it lacks the entry point,
// as a module built for another version of the program would.
extern "C" __attribute__((visibility("default"))) int lk482_web_panel_server_0()
{
    return 0;
}
