-- Base schema of the embedded company database.

-- The server's session list: one row per open connection, kept by the data layer.
CREATE TABLE sys_sessions (
    session_id   INTEGER PRIMARY KEY AUTOINCREMENT,
    program_name TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    dbname       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    host_name    TEXT NOT NULL DEFAULT '',
    host_pid     INTEGER NOT NULL DEFAULT 0,
    login_time   TEXT NOT NULL
);
CREATE VIEW sys_dm_exec_connections AS SELECT session_id FROM sys_sessions;
CREATE VIEW sys_sysprocesses AS SELECT session_id AS spid, program_name, 1 AS dbid FROM sys_sessions;
