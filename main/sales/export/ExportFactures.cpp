#include "ExportFactures.h"

#include "AttenteExport.h"
#include "ClasseurXlsx.h"
#include "Horloge.h"
#include "JournalExport.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "RegistreFenetres.h"
#include "UClasses.h"

#include <QDir>

#include <exception>
#include <iterator>
#include <memory>

using namespace donnees;

namespace {

const char* const Entetes[] = {
    "N° Facture", "Code Client", "Raison Sociale / Nom prénom", "Objet", "Date", "HT", "TVA", "TTC", "Validée", "Réglée", "Réglée le...", "Annulée"};

QString OuiNon(const TDataSet& Factures, const char* Nom)
{
    return Champ(Factures, Nom).AsString() == QLatin1String("T") ? QStringLiteral("Oui") : QStringLiteral("Non");
}

QString JourOuVide(const TField& Champ)
{
    return Champ.IsNull() ? QString() : Champ.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

void EcrireFacture(const TDataSet& Factures, TClasseurXlsx& Classeur, int Ligne)
{
    const QString cellules[] = {Champ(Factures, "DF_NUM").AsString(), Champ(Factures, "CLI_CODE").AsString(),
        Champ(Factures, "CLI_RAISOC").AsString(), Champ(Factures, "DF_REF").AsString(), JourOuVide(Champ(Factures, "DF_DATE")),
        TexteMontantExport(Champ(Factures, "DF_MONTANT").AsFloat()), TexteMontantExport(Champ(Factures, "DF_MONTANT_TVA").AsFloat()),
        TexteMontantExport(Champ(Factures, "DF_MONTANT_TTC").AsFloat()), OuiNon(Factures, "DF_VALIDE"), OuiNon(Factures, "DF_REGLEE"),
        JourOuVide(Champ(Factures, "DF_DATE_REGLEE")), OuiNon(Factures, "DF_ANNULEE")};
    for (int colonne = 0; colonne < int(std::size(cellules)); ++colonne)
        Classeur.Texte(Ligne, colonne, cellules[colonne]);
}

QString Raison(const std::exception_ptr& Erreur)
{
    try {
        std::rethrow_exception(Erreur);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

} // namespace

QString TexteMontantExport(double Valeur)
{
    // 15 significant digits: 0.1 + 0.2 reads 0,3, not the double's last digits.
    return QString::number(Valeur, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

void ExporterFactures(const TDataSet& Factures)
{
    const int total = Factures.Active() ? Factures.RecordCount() : 0;
    const QString horodatage = HorodatageFichier(Maintenant());
    const QString dossier = DossierExportExcel();
    const QString log = dossier + QStringLiteral("log_export_factures-") + horodatage + QStringLiteral(".log");
    std::unique_ptr<TAttenteExport> attente = Fenetres::AttendreExport(total);
    EcrireLigneFichier(log, TiretsJournal);
    EcrireLigneFichier(log, DateHeureJournal() + QStringLiteral(" DEBUT DU TRAITEMENT D'EXPORT DES FACTURES "));
    EcrireLigneFichier(log, TiretsJournal);

    const auto cloturer = [&](int Exportees, const QString& Erreur) {
        QStringList lignes{QString(), QStringLiteral("Nombre de factures exportées         : %1").arg(Exportees)};
        if (!Erreur.isNull())
            lignes << QStringLiteral("Erreur : ") + Erreur;
        lignes << QString() << TiretsJournal << DateHeureJournal() + QStringLiteral(" FIN DU TRAITEMENT D'EXPORT DES FACTURES") << TiretsJournal;
        for (const QString& ligne : lignes)
            EcrireLigneFichier(log, ligne);
    };
    int faits = 0;
    try {
        TClasseurXlsx classeur(dossier + QStringLiteral("export_factures-") + horodatage + QStringLiteral(".xlsx"));
        for (int colonne = 0; colonne < int(std::size(Entetes)); ++colonne)
            classeur.Texte(0, colonne, QString::fromUtf8(Entetes[colonne]));
        for (int rang = 0; rang < total; ++rang) {
            Factures.WithRecord(rang, [&] { EcrireFacture(Factures, classeur, rang + 1); });
            ++faits;
            if (attente)
                attente->Avancer(faits);
        }
        classeur.Enregistrer();
    } catch (...) {
        // No workbook reached the folder: none of its rows is counted. The failure the user
        // must see is the first one, not one of the log that follows it.
        const std::exception_ptr erreur = std::current_exception();
        try {
            cloturer(0, Raison(erreur));
        } catch (const std::exception&) {
        }
        throw;
    }
    cloturer(faits, QString());
    if (MessageDlgInfoAsk(QStringLiteral("Traitement Terminé avec succès"),
            QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement d'exportation"))
        && attente)
        attente->MontrerLog(log, QStringLiteral("Résultat de l'exportation des factures"));
    attente.reset();
    MessageDlgInfo(QStringLiteral("Votre fichier Excel a été exporté dans le répertoire : ") + QDir::toNativeSeparators(dossier));
}
