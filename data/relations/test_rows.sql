-- A relations database for the tests of the relations library: parents with one child type (one
-- parent with two revisions whose rows interleave, child rows without a code), parents with two
-- and three child types (a code-less child first or second, two parents sharing one combination)
-- and a type without relations.

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V1.09', NULL),
  ('DBDate', '2024-03-18', 'yyyy-mm-dd');

INSERT INTO base_tblComponentType (CompTypeCode, CompTypeName) VALUES
  (510, 'UnitType'),
  (500, 'Unit3'),
  (350, 'FormulaType'),
  (400, 'Sensor'),
  (310, 'RestrictionType'),
  (300, 'Restriction'),
  (520, 'FBSensorType');

INSERT INTO base_tblRelation (RelationCode, RelParentCode, CompTypeCode, CompCode, CompHistIndex) VALUES
  -- UnitType 1;0 holds units 1, 2 and 3; its revision 1 holds units 2;1 and 10, so that the rows of
  -- the two revisions interleave when ordered by codes.
  (1, NULL, 510, 1, 0),
  (2, 1, 500, 3, 0),
  (3, 1, 500, 1, 0),
  (4, 1, 500, 2, 0),
  (5, NULL, 510, 1, 1),
  (6, 5, 500, 10, 0),
  (7, 5, 500, 2, 1),
  -- UnitType 2;0 holds one unit, 3;0 four (the widest and last).
  (10, NULL, 510, 2, 0),
  (11, 10, 500, 4, 0),
  (20, NULL, 510, 3, 0),
  (21, 20, 500, 5, 0),
  (22, 20, 500, 6, 0),
  (23, 20, 500, 7, 0),
  (24, 20, 500, 8, 0),
  -- UnitType 4;0 stands for every unit at revision 0, 5;0 for every unit without a revision.
  (30, NULL, 510, 4, 0),
  (31, 30, 500, NULL, 0),
  (35, NULL, 510, 5, 0),
  (36, 35, 500, NULL, NULL),
  -- Formula types of a sensor with a restriction type.
  (40, NULL, 350, 1, 0),
  (41, 40, 400, 10, 0),
  (42, 40, 310, 20, 0),
  (43, NULL, 350, 2, 0),
  (44, 43, 400, NULL, 0),
  (45, 43, 310, 21, 0),
  (46, NULL, 350, 3, 0),
  (47, 46, 400, 11, 0),
  (48, 46, 310, NULL, 0),
  -- Formula types 5 and 4 share one combination; 5 is stored first.
  (50, NULL, 350, 5, 0),
  (51, 50, 400, 12, 0),
  (52, 50, 310, 22, 0),
  (53, NULL, 350, 4, 0),
  (54, 53, 400, 12, 0),
  (55, 53, 310, 22, 0),
  -- Formula type 6 with a sensor, a restriction type and a restriction.
  (60, NULL, 350, 6, 0),
  (61, 60, 400, 13, 0),
  (62, 60, 310, 23, 0),
  (63, 60, 300, 30, 0);
