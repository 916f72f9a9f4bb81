-- A small database for the tests of the connection libraries: the version tables of the other
-- databases and one table of samples with a column of each kind of value.

CREATE TABLE _Info (
  Field TEXT COLLATE NOCASE PRIMARY KEY,
  Text TEXT COLLATE NOCASE,
  DateFormat TEXT
);

CREATE TABLE base_tblInfo (
  InfoName TEXT COLLATE NOCASE PRIMARY KEY,
  InfoValue TEXT
);

CREATE TABLE tblSample (
  Code INTEGER PRIMARY KEY,
  Name TEXT COLLATE NOCASE NOT NULL,
  Factor DOUBLE,
  Active BOOLEAN NOT NULL DEFAULT 0,
  Since DATE,
  Note TEXT COLLATE NOCASE
);
