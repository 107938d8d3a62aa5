#pragma once
// The entry points that open the compose window on a raw message: to view it, to write it with a
// file attached, to edit it again, to answer or forward it. On 2 (send) and 1 (keep a draft) the
// caller's lines are replaced by the mail rebuilt from the window; on 0 they stay as they were.

#include "VueMessagerie.h"

#include <QStringList>

enum class TModeReponse { Edition = 0, Reponse = 1, ReponseATous = 2, Transfert = 3 };

void AfficherMessage(const QStringList& Lignes);
int EditerNouveauMessage(QStringList& Lignes, int ModeHtml);
int EditerMessageAvecFichier(QStringList& Lignes, const QString& Fichier, int ModeHtml);
int EditerMessageFichier(QStringList& Lignes, const QString& Fichier, bool Citer, int ModeHtml, int LargeurCitation);
int EditerMessageReponse(QStringList& Lignes, TModeReponse Mode, const QString& AdresseExpediteur, int ModeHtml, int LargeurCitation);

// The compose entry points as the messaging module asks for them.
class TCompositionFenetres : public TVueComposition {
public:
    int EditerMessageAvecFichier(QStringList& Lignes, const QString& Fichier, int ModeHtml) override;
    int EditerNouveauMessage(QStringList& Lignes, int ModeHtml) override;
};
