#pragma once
// The entry screen of a document opened from its documents list, as the user opens it, for the
// tests that drive the screen by its control names.

#include "FFactures.h"
#include "FacturesFixture.h"
#include "Globales.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"

#include <QAbstractItemModel>
#include <QLabel>

#include <memory>

struct Saisie : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    std::unique_ptr<TFrmFactures> liste;

    void TearDown() override
    {
        liste.reset();
        Factures::TearDown();
    }
    void ouvrir(const QString& Type)
    {
        TypeDFCourant = Type;
        liste = std::make_unique<TFrmFactures>();
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->Filtrer();
    }
    // The entry screen on the row of that number, as a double click opens it.
    void ouvrirDocument(const QString& Num, ModalAction Action)
    {
        ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), Num));
        OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), std::move(Action));
        liste->OuvrirCourant();
    }
    static QString texte(QWidget* Fenetre, const char* Nom) { return Control<QLabel>(Fenetre, QString::fromLatin1(Nom))->text(); }
    static bool visible(QWidget* Fenetre, const char* Nom) { return Control<QWidget>(Fenetre, QString::fromLatin1(Nom))->isVisibleTo(Fenetre); }
    static QStringList titres(QWidget* Fenetre)
    {
        const QAbstractItemModel* m = Control<TGrille>(Fenetre, QStringLiteral("DbgFactDev"))->model();
        QStringList t;
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return t;
    }
};
