#pragma once
// The three documents windows of the registry replaced, while the object lives, by a record of
// their calls: "numeriser", "rattacher" or "visualiser", then the owner's kind, customer code,
// fiscal year, expense and receipt, blank-separated.

#include "ProprietaireDocument.h"
#include "RegistreFenetres.h"

#include <QStringList>

#include <functional>

struct TFenetresDocuments {
    QStringList Appels;

    TFenetresDocuments()
    {
        Fenetres::NumeriserDocument = enregistrer("numeriser");
        Fenetres::RattacherDocument = enregistrer("rattacher");
        Fenetres::VisualiserDocuments = enregistrer("visualiser");
    }
    ~TFenetresDocuments()
    {
        Fenetres::NumeriserDocument = nullptr;
        Fenetres::RattacherDocument = nullptr;
        Fenetres::VisualiserDocuments = nullptr;
    }
    TFenetresDocuments(const TFenetresDocuments&) = delete;
    TFenetresDocuments& operator=(const TFenetresDocuments&) = delete;

private:
    std::function<void(QWidget*, const TProprietaireDocument&)> enregistrer(const char* Nom)
    {
        return [this, Nom](QWidget*, const TProprietaireDocument& P) {
            Appels << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(QString::fromLatin1(Nom))
                          .arg(P.DfType)
                          .arg(P.CliCode)
                          .arg(P.IdExercice)
                          .arg(P.IdAchat)
                          .arg(P.IdRecette);
        };
    }
};
