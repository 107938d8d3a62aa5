#pragma once
// Drives the modal windows of a test: each step waits for the modal window of that object name and
// acts on it. A window still up once the steps are done (or a step that never comes) fails the
// test and is closed, so no test hangs.

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

class PiloteModal {
public:
    using Action = std::function<void(QWidget& Fenetre)>;

    void Puis(const QString& Fenetre, Action Faire) { etapes_.push_back({Fenetre, std::move(Faire)}); }
    // Runs the code that opens the first window, with the steps acting on the way.
    void Executer(const std::function<void()>& Code);
    bool Termine() const { return etapes_.empty(); }

private:
    struct Etape {
        QString fenetre;
        Action faire;
    };
    std::deque<Etape> etapes_;
};

// The control of that name in the window; fails the test when absent.
template <class T> T* Controle(QWidget& Fenetre, const char* Nom)
{
    T* c = Fenetre.findChild<T*>(QLatin1String(Nom));
    if (c == nullptr)
        ADD_FAILURE() << "controle absent : " << Nom;
    return c;
}

// Types into an edit as the user does, replacing its text, then leaves the edit.
void Taper(QWidget& Fenetre, const char* Edit, const QString& Texte);
void Cliquer(QWidget& Fenetre, const char* Bouton);
