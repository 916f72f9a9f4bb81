-- The look-up database: components of several types in revisions, each revision with named data
-- items stored as text (numbers with "." and no grouping), and three-way relations between
-- component revisions. Add-on databases have the same component tables.
-- Names and texts compare without case.

CREATE TABLE base_tblInfo (
  InfoName TEXT COLLATE NOCASE PRIMARY KEY,
  InfoValue TEXT
);

CREATE TABLE base_tblCompType (
  CompTypeCode INTEGER PRIMARY KEY,
  CompTypeName TEXT COLLATE NOCASE NOT NULL,
  CompTypeRevCode INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE base_tblComp (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompName TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (CompTypeCode, CompCode)
);

CREATE TABLE comp_tblCompRev (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompRevCode INTEGER NOT NULL,
  CompRevName TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, CompCode, CompRevCode)
);

-- DataTypeCode: 1 Double, 2 Long, 3 String, 4 Boolean, 5 Date; negative for an array of that type.
CREATE TABLE base_tblData (
  DataNameCode INTEGER PRIMARY KEY,
  DataName TEXT COLLATE NOCASE NOT NULL,
  DataTypeCode INTEGER NOT NULL
);

CREATE TABLE comp_tblData (
  CompTypeCode INTEGER NOT NULL,
  CompCode INTEGER NOT NULL,
  CompRevCode INTEGER NOT NULL,
  DataNameCode INTEGER NOT NULL,
  DataIndex INTEGER NOT NULL DEFAULT 0,
  DataValue TEXT COLLATE NOCASE,
  PRIMARY KEY (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex)
);

CREATE TABLE comp_tblRelationType (
  CompTypeCode1 INTEGER NOT NULL,
  RelationTypeIndex INTEGER NOT NULL,
  CompTypeCode2 INTEGER,
  CompTypeCode3 INTEGER,
  RelationTypeCode INTEGER NOT NULL,
  PRIMARY KEY (CompTypeCode1, RelationTypeIndex)
);

CREATE TABLE base_tblRelation (
  CompTypeCode1 INTEGER NOT NULL,
  CompCode1 INTEGER NOT NULL,
  CompRevCode1 INTEGER NOT NULL,
  CompTypeCode2 INTEGER,
  CompCode2 INTEGER,
  CompRevCode2 INTEGER,
  CompTypeCode3 INTEGER,
  CompCode3 INTEGER,
  CompRevCode3 INTEGER
);

CREATE INDEX base_tblRelation_Column1 ON base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1);
CREATE INDEX base_tblRelation_Column2 ON base_tblRelation (CompTypeCode2, CompCode2, CompRevCode2);
CREATE INDEX base_tblRelation_Column3 ON base_tblRelation (CompTypeCode3, CompCode3, CompRevCode3);

CREATE TABLE base_tblAddOn (
  AddOnCode INTEGER NOT NULL,
  AddOnRevCode INTEGER NOT NULL
);
