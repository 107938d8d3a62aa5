#pragma once
// The database-engine settings and the alias of the database. With no such engine here, both
// live in the settings store:
//   [Moteur de base de données]  LOCAL SHARE, NET DIR, MAXBUFSIZE, MAXFILEHANDLES, MEMSIZE,
//                                SHAREDMEMSIZE
//   [Alias]                      <alias name>/SERVER NAME = the database location: a file path,
//                                or "host:path" / "host/port:path" for a Firebird server
//   [Installation]               UtilisateurBase, MotDePasseBase (the connection's account)

#include "CompteBase.h"

#include <QObject>
#include <QString>

class TBDE32 : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool LocalShare MEMBER LocalShare)
    Q_PROPERTY(QString PdxNetDir MEMBER PdxNetDir)
    Q_PROPERTY(int MaxBufSize MEMBER MaxBufSize)
    Q_PROPERTY(int MaxFileHandles MEMBER MaxFileHandles)
    Q_PROPERTY(int MemSize MEMBER MemSize)
    Q_PROPERTY(int SharedMemSize MEMBER SharedMemSize)

public:
    // Reads the settings into the properties.
    explicit TBDE32(QObject* owner = nullptr);

    // The value of one setting (a whole key name, exact case), or the default when never written.
    QString ReadValue(const QString& cle, const QString& defaut) const;
    // Stores the value (its first 255 characters) of one of the six settings; any other key
    // leaves the store as it was. Raises ErreurEntreeSortie when the store cannot be written.
    void WriteValue(const QString& cle, const QString& valeur);

    // A stored value that is not a number raises std::runtime_error.
    void ReadSettings();
    void WriteSettings();

    bool LocalShare = false;
    QString PdxNetDir;
    int MaxBufSize = 0;
    int MaxFileHandles = 0;
    int MemSize = 0;
    int SharedMemSize = 0;
};

// The database location of the alias "VADOVUZADO" (any case); RAVOZEZU.GDB of the data folder
// when the installation gave the alias no other location.
void RechCheminBaseAlias(QString& chemin);
