#pragma once
// The bookkeeping fixture (the fiscal year 2025 open and current) for the expense book: a treasury
// account with its accounting account, an expense type, two payment modes (on the day, at 30
// days), the book of the year open in a data module, and no confirmation asked.

#include "ComptabiliteFixture.h"
#include "MAchat.h"

#include <QDate>

#include <memory>

struct AchatsFixture : ComptabiliteFixture {
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TMdAchat> md;

    // Slot n's field of the buffer.
    TField& tampon(const char* Champ, int n) { return md->CdsAchatDet.FieldByName(QString::fromLatin1(Champ) + QString::number(n)); }
    TField& entete(const char* Champ) { return md->TblAchat.FieldByName(QString::fromLatin1(Champ)); }
    // A new expense with every header field filled, its buffer ready.
    void nouvelle(const QDate& Operation = QDate(2025, 3, 10));
    // Types a line: a category, then its VAT code and its amount excluding VAT.
    void ligne(
        int n, double HT, const QString& Code = QStringLiteral("03"), const QString& Categorie = QStringLiteral("Fournitures administratives"));
    // The expense written and posted; its number.
    int enregistrer();
    int compte(const QString& Select, const ParametresSql& Parametres = {}) { return valeur(Select, Parametres).toInt(); }
    // A VAT return of March 2025 in that state.
    void declaration(const QString& Etat);
};
