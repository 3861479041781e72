#pragma once
#include <QString>

namespace orv::ui {

// A run's name or what waits for it ("The import of F001CC.TXT", "Open another year") in the
// interface language: each under a key of the language database, a name that ends in a file name
// or a number with it as "%1"; a phrase without a key stays as given.
QString runPhrase(const QString& english);

// "<run> is running. <then> when it has ended." in the interface language.
QString runningText(const QString& what, const QString& then);
// "<run> is running. Quit when it has ended?" in the interface language.
QString quitWhenEndedText(const QString& what);

} // namespace orv::ui
