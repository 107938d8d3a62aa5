#pragma once
// The main window as the program body makes it: a fresh HOME with its own database, the base data
// module, the nine parameter objects and the program-wide state of a new run.

#include "FPrincipale.h"
#include "MBaseFactDev.h"
#include "ScriptedMessages.h"
#include "TestHome.h"

#include <QAction>
#include <QDate>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class FenetrePrincipaleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window, which runs its creation, and shows it.
    TFrmPrincipale& Fenetre();
    void Sql(const QString& Texte, const QVariantMap& Parametres = {});
    void AjouterExercice(int Id, const QDate& Debut, const QDate& Fin, bool Cloture = false);

    template <class T> T* Controle(const QString& Nom) const
    {
        T* controle = fenetre_->findChild<T*>(Nom);
        EXPECT_NE(controle, nullptr) << Nom.toStdString();
        return controle;
    }
    QAction* Action(const QString& Nom) const { return Controle<QAction>(Nom); }

    TestHome home;
    ScriptedMessages messages;
    std::unique_ptr<TMdBaseFactDev> module;
    std::unique_ptr<TFrmPrincipale> fenetre_;
};

// Runs the action on the next modal window once it is up. A window still open a while after the
// action is closed and fails the test, so that no test hangs.
void SurFenetreModale(std::function<void(QWidget* Fenetre)> Action);

// The addresses the desktop was asked to open, by scheme, while it lives.
class AdressesOuvertes : public QObject {
    Q_OBJECT
public:
    explicit AdressesOuvertes(const QStringList& Schemas);
    ~AdressesOuvertes() override;

    QList<QUrl> Adresses;

public Q_SLOTS:
    void Ouvrir(const QUrl& Adresse);

private:
    QStringList schemas_;
};
