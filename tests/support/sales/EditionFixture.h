#pragma once
// The layouts' ground: Menuiserie Dupont, liable to VAT since 01/01/2020, and its invoice
// FA-2024-00001 of 15/03/2024 to Durand SARL, 2 × 60.00 excluding VAT at 20 %, paid by cheque, due
// 14/04/2024, in the fiscal year 2024. A test builds a member on it, prepares it as the callers do
// and reads what it printed (the snapshot) or the PDF it writes.

#include "EditionVente.h"
#include "FacturesFixture.h"
#include "Globales.h"
#include "Poppler.h"

#include <functional>
#include <memory>

struct Edition : Factures {
    static inline const QString Numero = QStringLiteral("FA-2024-00001");
    static inline const QDate DateFacture = QDate(2024, 3, 15);

    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // A document of the customer CL00001 (two lines by default), its header's columns replaced
    // by Entete.
    void facture(const QString& Num, const QString& Type, const std::vector<TLigneStockee>& Lignes, const ParametresSql& Entete = {});
    // Opens the document as its list does, makes it the kind printed, and fills CdsLigFact and
    // TabTVA from its lines and fees as the printing roads do (RemplirLignesEdition).
    void ouvrirPourImpression(const QString& Num = Numero, const QString& Type = QStringLiteral("FA"));
    // A member of class T on the open document, with what its print road asked (none by default).
    template <class T> std::unique_ptr<T> membre(bool NoirEtBlanc = false, const TChoixEdition& Choix = {})
    {
        return std::make_unique<T>(md->TblFactures, md->TblFactOpt, md->QrClient, NoirEtBlanc, Choix);
    }
    // What a print road asks on the open document before it builds its layout.
    TChoixEdition demande() const { return DemanderChoixEdition(TypeDFCourant, LectureDe(md->TblFactures)); }
    // A member of a class a table of cases names, built as a print road builds it.
    using TFabrique = std::function<std::unique_ptr<TEditionVente>(Edition&)>;
    template <class T> static TFabrique De()
    {
        return [](Edition& f) -> std::unique_ptr<TEditionVente> { return f.membre<T>(false, f.demande()); };
    }
    // A preparation, the page count stored, a second preparation: what a preview prints.
    static void preparer(TEditionVente& E);
    // The member written as a PDF file in HOME as the exports write it (RapportEdition); the path.
    // Two texts printed over each other fail the test.
    QString pdf(TEditionVente& E, const QString& Nom = QStringLiteral("document.pdf"));
    // The caption or printed text of the component in the last pass, empty when it did not print.
    static QString imprime(const TEditionVente& E, const QString& Nom);
    // The box of the component's first print in the last pass, null when it did not print.
    static QRect boite(const TEditionVente& E, const char* Nom)
    {
        const auto impressions = E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom));
        return impressions.empty() ? QRect() : impressions.front().Geometrie;
    }
    // The texts of every print of the component in the last pass, blanks trimmed.
    static std::vector<QString> imprimes(const TEditionVente& E, const char* Nom)
    {
        std::vector<QString> textes;
        for (const TComposantImprime& c : E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom)))
            textes.push_back(c.Texte.trimmed());
        return textes;
    }
};
