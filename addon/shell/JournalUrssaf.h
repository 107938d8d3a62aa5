#pragma once
// The log of one operation with the URSSAF service, a text file of the data folder named as every
// log of the system ("log_" + the operation word + the moment + ".log"), appended to line by
// line. Neither the client's secret nor a token is ever given to it.

#include "Horloge.h"

#include <QDateTime>
#include <QString>

inline const QString LogInscriptionClient = QStringLiteral("inscription_client");
inline const QString LogEnvoiDemandes = QStringLiteral("Envoi_demandes");
inline const QString LogRechercheDemandes = QStringLiteral("search_demandes");
inline const QString LogMajStatutClient = QStringLiteral("maj_statut_client");

inline const QString TitreInscriptionClient = QStringLiteral(" DEBUT DU TRAITEMENT D'INSCRIPTION DU CLIENTS");
inline const QString TitreDemandePaiement = QStringLiteral(" DEBUT DU TRAITEMENT D'ENVOI DE LA DEMANDE DE PAIEMENT");
inline const QString TitreDemandesPaiement = QStringLiteral(" DEBUT DU TRAITEMENT D'ENVOI DES DEMANDES DE PAIEMENT");

class TJournalUrssaf {
public:
    // A new log of the operation, named after the moment it starts.
    explicit TJournalUrssaf(const QString& Operation, const QDateTime& Debut = Maintenant());

    const QString& Fichier() const { return fichier_; }

    void Ligne(const QString& Texte) const;
    // 75 hyphens.
    void Separateur() const;
    // Separator, the moment (short date, long time) followed by the title, separator.
    void EnTete(const QString& Titre, const QDateTime& Moment = Maintenant()) const;

private:
    QString fichier_;
};
