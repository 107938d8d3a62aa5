#pragma once
// The main window as the program body makes it: the parameters fixture on a database that holds
// a company, the program-wide state of a new run and the window registry as the program fills it.

#include "FPrincipale.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"
#include "RegistreRempli.h"

#include <QAction>
#include <QDate>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

class FenetrePrincipaleTest : public ParametersFixture {
protected:
    void SetUp() override;
    // The program body opens no main window without a company.
    void lignesDeDepart() override;
    void TearDown() override;

    // Creates the main window, which runs its creation, and shows it.
    TFrmPrincipale& Fenetre();
    void AjouterExercice(int Id, const QDate& Debut, const QDate& Fin, bool Cloture = false);

    template <class T> T* Controle(const QString& Nom) const { return Control<T>(fenetre_.get(), Nom); }
    QAction* Action(const QString& Nom) const { return Controle<QAction>(Nom); }

    const TRegistreRempli registre_;
    std::unique_ptr<TFrmPrincipale> fenetre_;
};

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
