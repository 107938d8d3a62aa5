#pragma once
// The wait window as a test sees it, installed for its lifetime: each text shown, the steps told,
// whether the hourglass was on at every showing, and whether the window is still up.

#include "UClasses.h"

#include <QList>
#include <QPair>
#include <QStringList>

class AttenteEnregistree : public AttenteHandler {
public:
    AttenteEnregistree() { SetAttenteHandler(this); }
    ~AttenteEnregistree() override { SetAttenteHandler(nullptr); }
    AttenteEnregistree(const AttenteEnregistree&) = delete;
    AttenteEnregistree& operator=(const AttenteEnregistree&) = delete;

    void Afficher(const QString& Texte) override;
    void Avancer(int Etape, int Total) override { etapes << qMakePair(Etape, Total); }
    void Masquer() override { visible = false; }

    QStringList textes;
    QList<QPair<int, int>> etapes;
    bool sablier = true;
    bool visible = false;
};
