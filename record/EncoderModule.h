#pragma once

#include "record/VideoEncoder.h"

#include <QString>

#include <memory>
#include <variant>

// Finds and loads the encoder module (recorder.so) with the first recording
// and keeps it loaded; each recording gets an encoder of its own from it.
namespace EncoderModule {

QString fileName();
// The module of this executable: in its installed modules folder, or in the
// build tree's.
QString defaultFile();

// A new encoder, or the reason there is none (the module missing, not
// loadable, or of another version).
std::variant<std::unique_ptr<VideoEncoder>, QString> make(const QString &moduleFile = defaultFile());

} // namespace EncoderModule
