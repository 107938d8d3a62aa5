#pragma once
// The initial turnover and expenses per entity: every INIT_CA row, one per year and entity, with
// the checks of a new or changed row; each post or delete is written at once in its own
// transaction, addressed by its year and its entity.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

#include <functional>

class TMdInitCAEnt : public QObject {
    Q_OBJECT
public:
    explicit TMdInitCAEnt(QObject* owner = nullptr);
    ~TMdInitCAEnt() override;

    TSQuery QrInitCA, QrExercice, QrRechEntite, QrRechEntite2;
    TSDataSource DsInitCA;

    // The start year of the first fiscal year, read when the list opens.
    int Annee = 0;
    // The open entry window creates a row (its year and entity must be new).
    bool Creation = false;
    // Gives the entity edit of the open entry window the focus after a refusal.
    std::function<void()> FocusEntite;

    void Ouvrir();

private:
    void Controler();
    void Ecrire();
};

inline TMdInitCAEnt* MdInitCAEnt = nullptr;
