#pragma once

// Name of the SQLite file layer the save is opened with: the system's own, except that it does
// not sync the folder again each time a connection reopens a write-ahead log that already
// exists. SQLite syncs the folder on the first commit of every connection, to make a newly
// created log's name durable; with one connection per save operation that doubled the syncs of
// every save, though the log's name was made durable when it was first created.
const char* saveFileSystemName();
