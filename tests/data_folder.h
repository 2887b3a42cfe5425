// A data folder of the test's own for the record, kept games and settings,
// never the user's: made before a test, gone after it.
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

class OwnDataFolder {
  public:
    // False when no folder could be made.
    bool Make() {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid()) return false;
        qputenv("XDG_DATA_HOME", dir_->path().toUtf8());
        return true;
    }
    void Drop() { dir_.reset(); }
    QString Path() const { return dir_ ? dir_->path() : QString(); }

  private:
    std::unique_ptr<QTemporaryDir> dir_;
};
