// A modal world for the window benchmarks: no box or dialog ever waits, the
// open dialog confirms a path given beforehand, and the timer never fires.
#pragma once

#include "ui/dialogs/modal_world.h"

#include <memory>

namespace bench {

class QuietWorld : public ModalWorld
{
public:
    void showMessage(QWidget *, const QString &, const QString &, MessageIcon, const QString &) override {}
    bool executeOpen(QWidget *, FileDialog &dialog) override
    {
        dialog.FileName = path;
        return true;
    }
    bool executeSave(QWidget *, FileDialog &) override { return false; }
    bool executeSavePicture(QWidget *, PictureDialog &) override { return false; }
    QString currentDirectory() override { return QString(); }
    void endProcess(int) override {}
    SaveChanges askSaveChanges(QWidget *) override { return SaveChanges::Discard; }
    bool askYesNo(QWidget *, const QString &) override { return false; }
    void showHelp(QWidget *, const QString &, const QString &) override {}
    std::unique_ptr<Ticker> makeTicker() override { return std::make_unique<IdleTicker>(); }
    bool askVariants(QWidget *, VariantsRequest &) override { return false; }
    bool askTypedGraph(QWidget *, QString &, const std::function<QString(const QString &)> &) override { return false; }
    bool askVariant(QWidget *, quint64 &, int &) override { return false; }
    QString path;

private:
    // Never fires: the benchmarks make their clicks themselves.
    class IdleTicker : public Ticker
    {
    public:
        void start(int interval, std::function<void()>) override { m_interval = interval; m_active = true; }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }
        int interval() const override { return m_interval; }

    private:
        int m_interval = 0;
        bool m_active = false;
    };
};

} // namespace bench
