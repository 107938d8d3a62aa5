#pragma once
// The add-on binds the database components of each of its data modules and screens to its one
// connection when they are created, whatever connection they were built with.

class QObject;
class TDatabase;
class TQuery;
class TStoredProc;

// Name under which every dataset of the add-on designates its connection.
inline constexpr const char* NomConnexionComplement = "VADOVUZADO";

// The add-on's connection while its base data module is open; null in the main program, whose
// windows keep their own look.
inline TDatabase* ConnexionComplement = nullptr;

// Closed, bound to the connection and reading every row at its next opening.
void UInitFDQuery(TQuery& Requete, TDatabase& Connexion);
void UInitFDStoredProc(TStoredProc& Procedure, TDatabase& Connexion);

// Every query, then every stored procedure the module holds, in their order of creation. Update
// objects write through their query's connection and need no binding of their own.
void InitDataModule(QObject& DataModule, TDatabase& Connexion);
