/*
 * Runs FcInit() on its own thread; joinable() lets wait() be called more than once.
 */
#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

FontConfigWarmUp::FontConfigWarmUp()
    : m_reader([] { FcInit(); })
{
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

void FontConfigWarmUp::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
