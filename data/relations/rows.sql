-- Version rows of the relations database; the relations come with the catalogues that read them.

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V1.09', NULL),
  ('DBDate', '2024-03-18', 'yyyy-mm-dd');

-- The relations types are numbered by this database itself; the catalogues name them.
INSERT INTO base_tblComponentType (CompTypeCode, CompTypeName) VALUES
  (300, 'Restriction'),
  (310, 'RestrictionType'),
  (350, 'FormulaType'),
  (400, 'Sensor');

-- The restrictions of each restriction type (the current revision of SF-40 only), and the formula
-- type of a sensor with a restriction type: a code-less sensor row stands for every sensor.
INSERT INTO base_tblRelation (RelationCode, RelParentCode, CompTypeCode, CompCode, CompHistIndex) VALUES
  (3001, NULL, 310, 1, 0),
  (3002, 3001, 300, 1, 0),
  (3003, 3001, 300, 2, 0),
  (3011, NULL, 310, 2, 0),
  (3012, 3011, 300, 3, 0),
  (3021, NULL, 310, 3, 0),
  (3022, 3021, 300, 4, 1),
  (3031, NULL, 310, 4, 0),
  (3032, 3031, 300, 38, 0),
  (3033, 3031, 300, 40, 0),
  (3034, 3031, 300, 41, 0),
  (3035, 3031, 300, 101, 0),
  (3036, 3031, 300, 102, 0),
  (3037, 3031, 300, 103, 0),
  (3038, 3031, 300, 149, 0),
  (3039, 3031, 300, 150, 0),
  (3040, 3031, 300, 151, 0),
  (3041, 3031, 300, 152, 0),
  (3042, 3031, 300, 153, 0),
  (3043, 3031, 300, 154, 0),
  (3044, 3031, 300, 155, 0),
  (3045, 3031, 300, 156, 0),
  (3046, 3031, 300, 157, 0),
  (3047, 3031, 300, 158, 0),
  (3048, 3031, 300, 159, 0),
  (3049, 3031, 300, 160, 0),
  (3050, 3031, 300, 151, 6),
  (3051, 3031, 300, 13, 0),
  (3052, 3031, 300, 132, 0),
  (3061, NULL, 310, 5, 0),
  (3062, 3061, 300, 181, 0),
  (3501, NULL, 350, 1, 0),
  (3502, 3501, 400, NULL, 0),
  (3503, 3501, 310, 1, 0),
  (3504, 3501, 310, 3, 0),
  (3511, NULL, 350, 3, 0),
  (3512, 3511, 400, NULL, 0),
  (3513, 3511, 310, 2, 0),
  (3521, NULL, 350, 2, 1),
  (3522, 3521, 400, 220, 0),
  (3523, 3521, 310, 3, 0);
