-- Schema of the TeeSync database on a MariaDB server: the same tables,
-- columns, positions and seed rows as schema.sql (the SQLite database ./run
-- makes) and schema_postgresql.sql.
--
-- The server must keep table names in lower case (lower_case_table_names=1
-- in its configuration, set before its data folder is made): the program
-- names some tables in more than one case. Column names are quoted because
-- some are words of the server's own (`before`).
--
-- Every table has a key, row_key, after the named columns so that every
-- position stays: it locates a row for writing and numbers the rows in the
-- order they were stored, which keeps the seed order of the work tables.
-- Columns without a declared type in schema.sql hold text in some rows and
-- numbers in others: they are texts here. Booleans are BOOLEAN DEFAULT FALSE.
--
--   mariadb -e "CREATE DATABASE teebook CHARACTER SET utf8mb4"
--   mariadb teebook < schema_mariadb.sql

CREATE TABLE encryp (
    `c0` VARCHAR(255),                           -- 0
    `c1` VARCHAR(255),                           -- 1
    `c2` VARCHAR(255),                           -- 2
    `c3` VARCHAR(255),                           -- 3
    `c4` VARCHAR(255),                           -- 4
    `c5` VARCHAR(255),                           -- 5
    `language` INTEGER,                          -- 6
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Courses: one row per course and tee.
CREATE TABLE qix_fields (
    `CODE` VARCHAR(255),                         -- 0
    `course_name` VARCHAR(255),                  -- 1
    `c2` VARCHAR(255),                           -- 2
    `address_line3` VARCHAR(255),                -- 3
    `address_line1` VARCHAR(255),                -- 4
    `address_line2` VARCHAR(255),                -- 5
    `c6` VARCHAR(255),                           -- 6
    `name_tee_key` VARCHAR(255),                 -- 7
    `rating` VARCHAR(20),                        -- 8
    `slope` VARCHAR(20),                         -- 9
    `tee_colour` VARCHAR(20),                    -- 10
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Holes of a course and tee: yards, handicap and par of holes 1-18.
CREATE TABLE field_info (
    `FIELD_CODE` VARCHAR(255),                   -- 0
    `hole_yards_1` INTEGER,                      -- 1
    `hole_yards_2` INTEGER,                      -- 2
    `hole_yards_3` INTEGER,                      -- 3
    `hole_yards_4` INTEGER,                      -- 4
    `hole_yards_5` INTEGER,                      -- 5
    `hole_yards_6` INTEGER,                      -- 6
    `hole_yards_7` INTEGER,                      -- 7
    `hole_yards_8` INTEGER,                      -- 8
    `hole_yards_9` INTEGER,                      -- 9
    `hole_yards_10` INTEGER,                     -- 10
    `hole_yards_11` INTEGER,                     -- 11
    `hole_yards_12` INTEGER,                     -- 12
    `hole_yards_13` INTEGER,                     -- 13
    `hole_yards_14` INTEGER,                     -- 14
    `hole_yards_15` INTEGER,                     -- 15
    `hole_yards_16` INTEGER,                     -- 16
    `hole_yards_17` INTEGER,                     -- 17
    `hole_yards_18` INTEGER,                     -- 18
    `hole_handicap_1` INTEGER,                   -- 19
    `hole_handicap_2` INTEGER,                   -- 20
    `hole_handicap_3` INTEGER,                   -- 21
    `hole_handicap_4` INTEGER,                   -- 22
    `hole_handicap_5` INTEGER,                   -- 23
    `hole_handicap_6` INTEGER,                   -- 24
    `hole_handicap_7` INTEGER,                   -- 25
    `hole_handicap_8` INTEGER,                   -- 26
    `hole_handicap_9` INTEGER,                   -- 27
    `hole_handicap_10` INTEGER,                  -- 28
    `hole_handicap_11` INTEGER,                  -- 29
    `hole_handicap_12` INTEGER,                  -- 30
    `hole_handicap_13` INTEGER,                  -- 31
    `hole_handicap_14` INTEGER,                  -- 32
    `hole_handicap_15` INTEGER,                  -- 33
    `hole_handicap_16` INTEGER,                  -- 34
    `hole_handicap_17` INTEGER,                  -- 35
    `hole_handicap_18` INTEGER,                  -- 36
    `c37` INTEGER,                               -- 37
    `hole_par_1` INTEGER,                        -- 38
    `hole_par_2` INTEGER,                        -- 39
    `hole_par_3` INTEGER,                        -- 40
    `hole_par_4` INTEGER,                        -- 41
    `hole_par_5` INTEGER,                        -- 42
    `hole_par_6` INTEGER,                        -- 43
    `hole_par_7` INTEGER,                        -- 44
    `hole_par_8` INTEGER,                        -- 45
    `hole_par_9` INTEGER,                        -- 46
    `hole_par_10` INTEGER,                       -- 47
    `hole_par_11` INTEGER,                       -- 48
    `hole_par_12` INTEGER,                       -- 49
    `hole_par_13` INTEGER,                       -- 50
    `hole_par_14` INTEGER,                       -- 51
    `hole_par_15` INTEGER,                       -- 52
    `hole_par_16` INTEGER,                       -- 53
    `hole_par_17` INTEGER,                       -- 54
    `hole_par_18` INTEGER,                       -- 55
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Playing partners.
CREATE TABLE partners (
    `NAME` VARCHAR(50),                          -- 0
    `SURNAME` VARCHAR(50),                       -- 1
    `AD1` VARCHAR(255),                          -- 2
    `AD2` VARCHAR(255),                          -- 3
    `TEL` VARCHAR(50),                           -- 4
    `MAIL` VARCHAR(255),                         -- 5
    `code` INTEGER,                              -- 6
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- The bag: averages of club slots 1-14 and the shot counts of the last club
-- statistics; only the last row is used.
CREATE TABLE sticks (
    `club_average_1` DOUBLE PRECISION DEFAULT 0, -- 0
    `club_average_2` DOUBLE PRECISION DEFAULT 0, -- 1
    `club_average_3` DOUBLE PRECISION DEFAULT 0, -- 2
    `club_average_4` DOUBLE PRECISION DEFAULT 0, -- 3
    `club_average_5` DOUBLE PRECISION DEFAULT 0, -- 4
    `club_average_6` DOUBLE PRECISION DEFAULT 0, -- 5
    `club_average_7` DOUBLE PRECISION DEFAULT 0, -- 6
    `club_average_8` DOUBLE PRECISION DEFAULT 0, -- 7
    `club_average_9` DOUBLE PRECISION DEFAULT 0, -- 8
    `club_average_10` DOUBLE PRECISION DEFAULT 0, -- 9
    `club_average_11` DOUBLE PRECISION DEFAULT 0, -- 10
    `club_average_12` DOUBLE PRECISION DEFAULT 0, -- 11
    `club_average_13` DOUBLE PRECISION DEFAULT 0, -- 12
    `club_average_14` DOUBLE PRECISION DEFAULT 0, -- 13
    `c14` VARCHAR(255),                          -- 14
    `c15` VARCHAR(255),                          -- 15
    `c16` VARCHAR(255),                          -- 16
    `c17` VARCHAR(255),                          -- 17
    `c18` VARCHAR(255),                          -- 18
    `c19` VARCHAR(255),                          -- 19
    `c20` VARCHAR(255),                          -- 20
    `c21` VARCHAR(255),                          -- 21
    `c22` VARCHAR(255),                          -- 22
    `c23` VARCHAR(255),                          -- 23
    `c24` VARCHAR(255),                          -- 24
    `c25` VARCHAR(255),                          -- 25
    `c26` VARCHAR(255),                          -- 26
    `c27` VARCHAR(255),                          -- 27
    `c28` VARCHAR(255),                          -- 28
    `c29` VARCHAR(255),                          -- 29
    `c30` VARCHAR(255),                          -- 30
    `c31` VARCHAR(255),                          -- 31
    `c32` VARCHAR(255),                          -- 32
    `c33` VARCHAR(255),                          -- 33
    `c34` VARCHAR(255),                          -- 34
    `c35` VARCHAR(255),                          -- 35
    `c36` VARCHAR(255),                          -- 36
    `c37` VARCHAR(255),                          -- 37
    `c38` VARCHAR(255),                          -- 38
    `c39` VARCHAR(255),                          -- 39
    `c40` VARCHAR(255),                          -- 40
    `c41` VARCHAR(255),                          -- 41
    `c42` VARCHAR(255),                          -- 42
    `c43` VARCHAR(255),                          -- 43
    `c44` VARCHAR(255),                          -- 44
    `c45` VARCHAR(255),                          -- 45
    `c46` VARCHAR(255),                          -- 46
    `c47` VARCHAR(255),                          -- 47
    `c48` VARCHAR(255),                          -- 48
    `c49` VARCHAR(255),                          -- 49
    `c50` VARCHAR(255),                          -- 50
    `c51` VARCHAR(255),                          -- 51
    `c52` VARCHAR(255),                          -- 52
    `c53` VARCHAR(255),                          -- 53
    `c54` VARCHAR(255),                          -- 54
    `c55` VARCHAR(255),                          -- 55
    `c56` VARCHAR(255),                          -- 56
    `c57` VARCHAR(255),                          -- 57
    `c58` VARCHAR(255),                          -- 58
    `c59` VARCHAR(255),                          -- 59
    `c60` VARCHAR(255),                          -- 60
    `c61` VARCHAR(255),                          -- 61
    `c62` VARCHAR(255),                          -- 62
    `c63` VARCHAR(255),                          -- 63
    `c64` VARCHAR(255),                          -- 64
    `c65` VARCHAR(255),                          -- 65
    `c66` VARCHAR(255),                          -- 66
    `c67` VARCHAR(255),                          -- 67
    `c68` VARCHAR(255),                          -- 68
    `c69` VARCHAR(255),                          -- 69
    `c70` VARCHAR(255),                          -- 70
    `c71` VARCHAR(255),                          -- 71
    `c72` VARCHAR(255),                          -- 72
    `club_shot_count_1` INTEGER DEFAULT 0,       -- 73
    `club_shot_count_2` INTEGER DEFAULT 0,       -- 74
    `club_shot_count_3` INTEGER DEFAULT 0,       -- 75
    `club_shot_count_4` INTEGER DEFAULT 0,       -- 76
    `club_shot_count_5` INTEGER DEFAULT 0,       -- 77
    `club_shot_count_6` INTEGER DEFAULT 0,       -- 78
    `club_shot_count_7` INTEGER DEFAULT 0,       -- 79
    `club_shot_count_8` INTEGER DEFAULT 0,       -- 80
    `club_shot_count_9` INTEGER DEFAULT 0,       -- 81
    `club_shot_count_10` INTEGER DEFAULT 0,      -- 82
    `club_shot_count_11` INTEGER DEFAULT 0,      -- 83
    `club_shot_count_12` INTEGER DEFAULT 0,      -- 84
    `club_shot_count_13` INTEGER DEFAULT 0,      -- 85
    `club_shot_count_14` INTEGER DEFAULT 0,      -- 86
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Names of club slots 1-14: exactly one row.
CREATE TABLE sticknames (
    `club_name_1` VARCHAR(50),                   -- 0
    `club_name_2` VARCHAR(50),                   -- 1
    `club_name_3` VARCHAR(50),                   -- 2
    `club_name_4` VARCHAR(50),                   -- 3
    `club_name_5` VARCHAR(50),                   -- 4
    `club_name_6` VARCHAR(50),                   -- 5
    `club_name_7` VARCHAR(50),                   -- 6
    `club_name_8` VARCHAR(50),                   -- 7
    `club_name_9` VARCHAR(50),                   -- 8
    `club_name_10` VARCHAR(50),                  -- 9
    `club_name_11` VARCHAR(50),                  -- 10
    `club_name_12` VARCHAR(50),                  -- 11
    `club_name_13` VARCHAR(50),                  -- 12
    `club_name_14` VARCHAR(50),                  -- 13
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Rounds, quick-entry counts: one row per round. An empty count reads as 0.
CREATE TABLE games (
    `date` VARCHAR(14),                          -- 0
    `course_name` VARCHAR(255),                  -- 1
    `CODEF` VARCHAR(255),                        -- 2
    `hole_long_count_1` INTEGER,                 -- 3
    `hole_approach_count_1` INTEGER,             -- 4
    `hole_putt_count_1` INTEGER,                 -- 5
    `hole_long_count_2` INTEGER,                 -- 6
    `hole_approach_count_2` INTEGER,             -- 7
    `hole_putt_count_2` INTEGER,                 -- 8
    `hole_long_count_3` INTEGER,                 -- 9
    `hole_approach_count_3` INTEGER,             -- 10
    `hole_putt_count_3` INTEGER,                 -- 11
    `hole_long_count_4` INTEGER,                 -- 12
    `hole_approach_count_4` INTEGER,             -- 13
    `hole_putt_count_4` INTEGER,                 -- 14
    `hole_long_count_5` INTEGER,                 -- 15
    `hole_approach_count_5` INTEGER,             -- 16
    `hole_putt_count_5` INTEGER,                 -- 17
    `hole_long_count_6` INTEGER,                 -- 18
    `hole_approach_count_6` INTEGER,             -- 19
    `hole_putt_count_6` INTEGER,                 -- 20
    `hole_long_count_7` INTEGER,                 -- 21
    `hole_approach_count_7` INTEGER,             -- 22
    `hole_putt_count_7` INTEGER,                 -- 23
    `hole_long_count_8` INTEGER,                 -- 24
    `hole_approach_count_8` INTEGER,             -- 25
    `hole_putt_count_8` INTEGER,                 -- 26
    `hole_long_count_9` INTEGER,                 -- 27
    `hole_approach_count_9` INTEGER,             -- 28
    `hole_putt_count_9` INTEGER,                 -- 29
    `hole_long_count_10` INTEGER,                -- 30
    `hole_approach_count_10` INTEGER,            -- 31
    `hole_putt_count_10` INTEGER,                -- 32
    `hole_long_count_11` INTEGER,                -- 33
    `hole_approach_count_11` INTEGER,            -- 34
    `hole_putt_count_11` INTEGER,                -- 35
    `hole_long_count_12` INTEGER,                -- 36
    `hole_approach_count_12` INTEGER,            -- 37
    `hole_putt_count_12` INTEGER,                -- 38
    `hole_long_count_13` INTEGER,                -- 39
    `hole_approach_count_13` INTEGER,            -- 40
    `hole_putt_count_13` INTEGER,                -- 41
    `hole_long_count_14` INTEGER,                -- 42
    `hole_approach_count_14` INTEGER,            -- 43
    `hole_putt_count_14` INTEGER,                -- 44
    `hole_long_count_15` INTEGER,                -- 45
    `hole_approach_count_15` INTEGER,            -- 46
    `hole_putt_count_15` INTEGER,                -- 47
    `hole_long_count_16` INTEGER,                -- 48
    `hole_approach_count_16` INTEGER,            -- 49
    `hole_putt_count_16` INTEGER,                -- 50
    `hole_long_count_17` INTEGER,                -- 51
    `hole_approach_count_17` INTEGER,            -- 52
    `hole_putt_count_17` INTEGER,                -- 53
    `hole_long_count_18` INTEGER,                -- 54
    `hole_approach_count_18` INTEGER,            -- 55
    `hole_putt_count_18` INTEGER,                -- 56
    `c57` INTEGER,                               -- 57
    `c58` INTEGER,                               -- 58
    `c59` INTEGER,                               -- 59
    `c60` INTEGER,                               -- 60
    `c61` INTEGER,                               -- 61
    `c62` INTEGER,                               -- 62
    `hole_rules_penalties_1` INTEGER,            -- 63
    `hole_water_penalties_1` INTEGER,            -- 64
    `hole_out_of_bounds_penalties_1` INTEGER,    -- 65
    `hole_lost_ball_penalties_1` INTEGER,        -- 66
    `hole_rules_penalties_2` INTEGER,            -- 67
    `hole_water_penalties_2` INTEGER,            -- 68
    `hole_out_of_bounds_penalties_2` INTEGER,    -- 69
    `hole_lost_ball_penalties_2` INTEGER,        -- 70
    `hole_rules_penalties_3` INTEGER,            -- 71
    `hole_water_penalties_3` INTEGER,            -- 72
    `hole_out_of_bounds_penalties_3` INTEGER,    -- 73
    `hole_lost_ball_penalties_3` INTEGER,        -- 74
    `hole_rules_penalties_4` INTEGER,            -- 75
    `hole_water_penalties_4` INTEGER,            -- 76
    `hole_out_of_bounds_penalties_4` INTEGER,    -- 77
    `hole_lost_ball_penalties_4` INTEGER,        -- 78
    `hole_rules_penalties_5` INTEGER,            -- 79
    `hole_water_penalties_5` INTEGER,            -- 80
    `hole_out_of_bounds_penalties_5` INTEGER,    -- 81
    `hole_lost_ball_penalties_5` INTEGER,        -- 82
    `hole_rules_penalties_6` INTEGER,            -- 83
    `hole_water_penalties_6` INTEGER,            -- 84
    `hole_out_of_bounds_penalties_6` INTEGER,    -- 85
    `hole_lost_ball_penalties_6` INTEGER,        -- 86
    `hole_rules_penalties_7` INTEGER,            -- 87
    `hole_water_penalties_7` INTEGER,            -- 88
    `hole_out_of_bounds_penalties_7` INTEGER,    -- 89
    `hole_lost_ball_penalties_7` INTEGER,        -- 90
    `hole_rules_penalties_8` INTEGER,            -- 91
    `hole_water_penalties_8` INTEGER,            -- 92
    `hole_out_of_bounds_penalties_8` INTEGER,    -- 93
    `hole_lost_ball_penalties_8` INTEGER,        -- 94
    `hole_rules_penalties_9` INTEGER,            -- 95
    `hole_water_penalties_9` INTEGER,            -- 96
    `hole_out_of_bounds_penalties_9` INTEGER,    -- 97
    `hole_lost_ball_penalties_9` INTEGER,        -- 98
    `hole_rules_penalties_10` INTEGER,           -- 99
    `hole_water_penalties_10` INTEGER,           -- 100
    `hole_out_of_bounds_penalties_10` INTEGER,   -- 101
    `hole_lost_ball_penalties_10` INTEGER,       -- 102
    `hole_rules_penalties_11` INTEGER,           -- 103
    `hole_water_penalties_11` INTEGER,           -- 104
    `hole_out_of_bounds_penalties_11` INTEGER,   -- 105
    `hole_lost_ball_penalties_11` INTEGER,       -- 106
    `hole_rules_penalties_12` INTEGER,           -- 107
    `hole_water_penalties_12` INTEGER,           -- 108
    `hole_out_of_bounds_penalties_12` INTEGER,   -- 109
    `hole_lost_ball_penalties_12` INTEGER,       -- 110
    `hole_rules_penalties_13` INTEGER,           -- 111
    `hole_water_penalties_13` INTEGER,           -- 112
    `hole_out_of_bounds_penalties_13` INTEGER,   -- 113
    `hole_lost_ball_penalties_13` INTEGER,       -- 114
    `hole_rules_penalties_14` INTEGER,           -- 115
    `hole_water_penalties_14` INTEGER,           -- 116
    `hole_out_of_bounds_penalties_14` INTEGER,   -- 117
    `hole_lost_ball_penalties_14` INTEGER,       -- 118
    `hole_rules_penalties_15` INTEGER,           -- 119
    `hole_water_penalties_15` INTEGER,           -- 120
    `hole_out_of_bounds_penalties_15` INTEGER,   -- 121
    `hole_lost_ball_penalties_15` INTEGER,       -- 122
    `hole_rules_penalties_16` INTEGER,           -- 123
    `hole_water_penalties_16` INTEGER,           -- 124
    `hole_out_of_bounds_penalties_16` INTEGER,   -- 125
    `hole_lost_ball_penalties_16` INTEGER,       -- 126
    `hole_rules_penalties_17` INTEGER,           -- 127
    `hole_water_penalties_17` INTEGER,           -- 128
    `hole_out_of_bounds_penalties_17` INTEGER,   -- 129
    `hole_lost_ball_penalties_17` INTEGER,       -- 130
    `hole_rules_penalties_18` INTEGER,           -- 131
    `hole_water_penalties_18` INTEGER,           -- 132
    `hole_out_of_bounds_penalties_18` INTEGER,   -- 133
    `hole_lost_ball_penalties_18` INTEGER,       -- 134
    `c135` INTEGER,                              -- 135
    `c136` INTEGER,                              -- 136
    `c137` INTEGER,                              -- 137
    `c138` INTEGER,                              -- 138
    `c139` INTEGER,                              -- 139
    `c140` INTEGER,                              -- 140
    `c141` INTEGER,                              -- 141
    `c142` INTEGER,                              -- 142
    `c143` INTEGER,                              -- 143
    `c144` INTEGER,                              -- 144
    `c145` INTEGER,                              -- 145
    `c146` INTEGER,                              -- 146
    `c147` INTEGER,                              -- 147
    `c148` INTEGER,                              -- 148
    `c149` INTEGER,                              -- 149
    `c150` INTEGER,                              -- 150
    `c151` INTEGER,                              -- 151
    `c152` INTEGER,                              -- 152
    `hole_missed_shots_1` INTEGER,               -- 153
    `hole_missed_shots_2` INTEGER,               -- 154
    `hole_missed_shots_3` INTEGER,               -- 155
    `hole_missed_shots_4` INTEGER,               -- 156
    `hole_missed_shots_5` INTEGER,               -- 157
    `hole_missed_shots_6` INTEGER,               -- 158
    `hole_missed_shots_7` INTEGER,               -- 159
    `hole_missed_shots_8` INTEGER,               -- 160
    `hole_missed_shots_9` INTEGER,               -- 161
    `hole_missed_shots_10` INTEGER,              -- 162
    `hole_missed_shots_11` INTEGER,              -- 163
    `hole_missed_shots_12` INTEGER,              -- 164
    `hole_missed_shots_13` INTEGER,              -- 165
    `hole_missed_shots_14` INTEGER,              -- 166
    `hole_missed_shots_15` INTEGER,              -- 167
    `hole_missed_shots_16` INTEGER,              -- 168
    `hole_missed_shots_17` INTEGER,              -- 169
    `hole_missed_shots_18` INTEGER,              -- 170
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Rounds, weather, partners, positions and putt distances: one row per
-- round. The putt block reads 0 (no putt data) until a hole's shots are summed.
CREATE TABLE games2 (
    `date` VARCHAR(14),                          -- 0
    `conditionM` INTEGER,                        -- 1
    `PARTNERS` VARCHAR(255),                     -- 2
    `hole_sand_trap_shots_1` INTEGER,            -- 3
    `hole_sand_trap_shots_2` INTEGER,            -- 4
    `hole_sand_trap_shots_3` INTEGER,            -- 5
    `hole_sand_trap_shots_4` INTEGER,            -- 6
    `hole_sand_trap_shots_5` INTEGER,            -- 7
    `hole_sand_trap_shots_6` INTEGER,            -- 8
    `hole_sand_trap_shots_7` INTEGER,            -- 9
    `hole_sand_trap_shots_8` INTEGER,            -- 10
    `hole_sand_trap_shots_9` INTEGER,            -- 11
    `hole_sand_trap_shots_10` INTEGER,           -- 12
    `hole_sand_trap_shots_11` INTEGER,           -- 13
    `hole_sand_trap_shots_12` INTEGER,           -- 14
    `hole_sand_trap_shots_13` INTEGER,           -- 15
    `hole_sand_trap_shots_14` INTEGER,           -- 16
    `hole_sand_trap_shots_15` INTEGER,           -- 17
    `hole_sand_trap_shots_16` INTEGER,           -- 18
    `hole_sand_trap_shots_17` INTEGER,           -- 19
    `hole_sand_trap_shots_18` INTEGER,           -- 20
    `hole_recovery_shots_1` INTEGER,             -- 21
    `hole_recovery_shots_2` INTEGER,             -- 22
    `hole_recovery_shots_3` INTEGER,             -- 23
    `hole_recovery_shots_4` INTEGER,             -- 24
    `hole_recovery_shots_5` INTEGER,             -- 25
    `hole_recovery_shots_6` INTEGER,             -- 26
    `hole_recovery_shots_7` INTEGER,             -- 27
    `hole_recovery_shots_8` INTEGER,             -- 28
    `hole_recovery_shots_9` INTEGER,             -- 29
    `hole_recovery_shots_10` INTEGER,            -- 30
    `hole_recovery_shots_11` INTEGER,            -- 31
    `hole_recovery_shots_12` INTEGER,            -- 32
    `hole_recovery_shots_13` INTEGER,            -- 33
    `hole_recovery_shots_14` INTEGER,            -- 34
    `hole_recovery_shots_15` INTEGER,            -- 35
    `hole_recovery_shots_16` INTEGER,            -- 36
    `hole_recovery_shots_17` INTEGER,            -- 37
    `hole_recovery_shots_18` INTEGER,            -- 38
    `c39` INTEGER,                               -- 39
    `c40` INTEGER,                               -- 40
    `c41` INTEGER,                               -- 41
    `c42` INTEGER,                               -- 42
    `c43` INTEGER,                               -- 43
    `c44` INTEGER,                               -- 44
    `c45` INTEGER,                               -- 45
    `c46` INTEGER,                               -- 46
    `c47` INTEGER,                               -- 47
    `c48` INTEGER,                               -- 48
    `c49` INTEGER,                               -- 49
    `c50` INTEGER,                               -- 50
    `c51` INTEGER,                               -- 51
    `c52` INTEGER,                               -- 52
    `c53` INTEGER,                               -- 53
    `c54` INTEGER,                               -- 54
    `c55` INTEGER,                               -- 55
    `c56` INTEGER,                               -- 56
    `c57` INTEGER,                               -- 57
    `c58` INTEGER,                               -- 58
    `c59` INTEGER,                               -- 59
    `c60` INTEGER,                               -- 60
    `c61` INTEGER,                               -- 61
    `c62` INTEGER,                               -- 62
    `c63` INTEGER,                               -- 63
    `c64` INTEGER,                               -- 64
    `c65` INTEGER,                               -- 65
    `c66` INTEGER,                               -- 66
    `c67` INTEGER,                               -- 67
    `c68` INTEGER,                               -- 68
    `c69` INTEGER,                               -- 69
    `c70` INTEGER,                               -- 70
    `c71` INTEGER,                               -- 71
    `c72` INTEGER,                               -- 72
    `c73` INTEGER,                               -- 73
    `c74` INTEGER,                               -- 74
    `hole_fairway_shots_1` INTEGER,              -- 75
    `hole_fairway_shots_2` INTEGER,              -- 76
    `hole_fairway_shots_3` INTEGER,              -- 77
    `hole_fairway_shots_4` INTEGER,              -- 78
    `hole_fairway_shots_5` INTEGER,              -- 79
    `hole_fairway_shots_6` INTEGER,              -- 80
    `hole_fairway_shots_7` INTEGER,              -- 81
    `hole_fairway_shots_8` INTEGER,              -- 82
    `hole_fairway_shots_9` INTEGER,              -- 83
    `hole_fairway_shots_10` INTEGER,             -- 84
    `hole_fairway_shots_11` INTEGER,             -- 85
    `hole_fairway_shots_12` INTEGER,             -- 86
    `hole_fairway_shots_13` INTEGER,             -- 87
    `hole_fairway_shots_14` INTEGER,             -- 88
    `hole_fairway_shots_15` INTEGER,             -- 89
    `hole_fairway_shots_16` INTEGER,             -- 90
    `hole_fairway_shots_17` INTEGER,             -- 91
    `hole_fairway_shots_18` INTEGER,             -- 92
    `hole_first_putt_distance_1` INTEGER DEFAULT 0, -- 93
    `hole_putt_after_distance_1_1` INTEGER DEFAULT 0, -- 94
    `hole_putt_after_distance_1_2` INTEGER DEFAULT 0, -- 95
    `hole_putt_after_distance_1_3` INTEGER DEFAULT 0, -- 96
    `hole_putt_after_distance_1_4` INTEGER DEFAULT 0, -- 97
    `hole_putt_after_distance_1_5` INTEGER DEFAULT 0, -- 98
    `hole_first_putt_distance_2` INTEGER DEFAULT 0, -- 99
    `hole_putt_after_distance_2_1` INTEGER DEFAULT 0, -- 100
    `hole_putt_after_distance_2_2` INTEGER DEFAULT 0, -- 101
    `hole_putt_after_distance_2_3` INTEGER DEFAULT 0, -- 102
    `hole_putt_after_distance_2_4` INTEGER DEFAULT 0, -- 103
    `hole_putt_after_distance_2_5` INTEGER DEFAULT 0, -- 104
    `hole_first_putt_distance_3` INTEGER DEFAULT 0, -- 105
    `hole_putt_after_distance_3_1` INTEGER DEFAULT 0, -- 106
    `hole_putt_after_distance_3_2` INTEGER DEFAULT 0, -- 107
    `hole_putt_after_distance_3_3` INTEGER DEFAULT 0, -- 108
    `hole_putt_after_distance_3_4` INTEGER DEFAULT 0, -- 109
    `hole_putt_after_distance_3_5` INTEGER DEFAULT 0, -- 110
    `hole_first_putt_distance_4` INTEGER DEFAULT 0, -- 111
    `hole_putt_after_distance_4_1` INTEGER DEFAULT 0, -- 112
    `hole_putt_after_distance_4_2` INTEGER DEFAULT 0, -- 113
    `hole_putt_after_distance_4_3` INTEGER DEFAULT 0, -- 114
    `hole_putt_after_distance_4_4` INTEGER DEFAULT 0, -- 115
    `hole_putt_after_distance_4_5` INTEGER DEFAULT 0, -- 116
    `hole_first_putt_distance_5` INTEGER DEFAULT 0, -- 117
    `hole_putt_after_distance_5_1` INTEGER DEFAULT 0, -- 118
    `hole_putt_after_distance_5_2` INTEGER DEFAULT 0, -- 119
    `hole_putt_after_distance_5_3` INTEGER DEFAULT 0, -- 120
    `hole_putt_after_distance_5_4` INTEGER DEFAULT 0, -- 121
    `hole_putt_after_distance_5_5` INTEGER DEFAULT 0, -- 122
    `hole_first_putt_distance_6` INTEGER DEFAULT 0, -- 123
    `hole_putt_after_distance_6_1` INTEGER DEFAULT 0, -- 124
    `hole_putt_after_distance_6_2` INTEGER DEFAULT 0, -- 125
    `hole_putt_after_distance_6_3` INTEGER DEFAULT 0, -- 126
    `hole_putt_after_distance_6_4` INTEGER DEFAULT 0, -- 127
    `hole_putt_after_distance_6_5` INTEGER DEFAULT 0, -- 128
    `hole_first_putt_distance_7` INTEGER DEFAULT 0, -- 129
    `hole_putt_after_distance_7_1` INTEGER DEFAULT 0, -- 130
    `hole_putt_after_distance_7_2` INTEGER DEFAULT 0, -- 131
    `hole_putt_after_distance_7_3` INTEGER DEFAULT 0, -- 132
    `hole_putt_after_distance_7_4` INTEGER DEFAULT 0, -- 133
    `hole_putt_after_distance_7_5` INTEGER DEFAULT 0, -- 134
    `hole_first_putt_distance_8` INTEGER DEFAULT 0, -- 135
    `hole_putt_after_distance_8_1` INTEGER DEFAULT 0, -- 136
    `hole_putt_after_distance_8_2` INTEGER DEFAULT 0, -- 137
    `hole_putt_after_distance_8_3` INTEGER DEFAULT 0, -- 138
    `hole_putt_after_distance_8_4` INTEGER DEFAULT 0, -- 139
    `hole_putt_after_distance_8_5` INTEGER DEFAULT 0, -- 140
    `hole_first_putt_distance_9` INTEGER DEFAULT 0, -- 141
    `hole_putt_after_distance_9_1` INTEGER DEFAULT 0, -- 142
    `hole_putt_after_distance_9_2` INTEGER DEFAULT 0, -- 143
    `hole_putt_after_distance_9_3` INTEGER DEFAULT 0, -- 144
    `hole_putt_after_distance_9_4` INTEGER DEFAULT 0, -- 145
    `hole_putt_after_distance_9_5` INTEGER DEFAULT 0, -- 146
    `hole_first_putt_distance_10` INTEGER DEFAULT 0, -- 147
    `hole_putt_after_distance_10_1` INTEGER DEFAULT 0,-- 148
    `hole_putt_after_distance_10_2` INTEGER DEFAULT 0,-- 149
    `hole_putt_after_distance_10_3` INTEGER DEFAULT 0,-- 150
    `hole_putt_after_distance_10_4` INTEGER DEFAULT 0,-- 151
    `hole_putt_after_distance_10_5` INTEGER DEFAULT 0,-- 152
    `hole_first_putt_distance_11` INTEGER DEFAULT 0, -- 153
    `hole_putt_after_distance_11_1` INTEGER DEFAULT 0,-- 154
    `hole_putt_after_distance_11_2` INTEGER DEFAULT 0,-- 155
    `hole_putt_after_distance_11_3` INTEGER DEFAULT 0,-- 156
    `hole_putt_after_distance_11_4` INTEGER DEFAULT 0,-- 157
    `hole_putt_after_distance_11_5` INTEGER DEFAULT 0,-- 158
    `hole_first_putt_distance_12` INTEGER DEFAULT 0, -- 159
    `hole_putt_after_distance_12_1` INTEGER DEFAULT 0,-- 160
    `hole_putt_after_distance_12_2` INTEGER DEFAULT 0,-- 161
    `hole_putt_after_distance_12_3` INTEGER DEFAULT 0,-- 162
    `hole_putt_after_distance_12_4` INTEGER DEFAULT 0,-- 163
    `hole_putt_after_distance_12_5` INTEGER DEFAULT 0,-- 164
    `hole_first_putt_distance_13` INTEGER DEFAULT 0, -- 165
    `hole_putt_after_distance_13_1` INTEGER DEFAULT 0,-- 166
    `hole_putt_after_distance_13_2` INTEGER DEFAULT 0,-- 167
    `hole_putt_after_distance_13_3` INTEGER DEFAULT 0,-- 168
    `hole_putt_after_distance_13_4` INTEGER DEFAULT 0,-- 169
    `hole_putt_after_distance_13_5` INTEGER DEFAULT 0,-- 170
    `hole_first_putt_distance_14` INTEGER DEFAULT 0, -- 171
    `hole_putt_after_distance_14_1` INTEGER DEFAULT 0,-- 172
    `hole_putt_after_distance_14_2` INTEGER DEFAULT 0,-- 173
    `hole_putt_after_distance_14_3` INTEGER DEFAULT 0,-- 174
    `hole_putt_after_distance_14_4` INTEGER DEFAULT 0,-- 175
    `hole_putt_after_distance_14_5` INTEGER DEFAULT 0,-- 176
    `hole_first_putt_distance_15` INTEGER DEFAULT 0, -- 177
    `hole_putt_after_distance_15_1` INTEGER DEFAULT 0,-- 178
    `hole_putt_after_distance_15_2` INTEGER DEFAULT 0,-- 179
    `hole_putt_after_distance_15_3` INTEGER DEFAULT 0,-- 180
    `hole_putt_after_distance_15_4` INTEGER DEFAULT 0,-- 181
    `hole_putt_after_distance_15_5` INTEGER DEFAULT 0,-- 182
    `hole_first_putt_distance_16` INTEGER DEFAULT 0, -- 183
    `hole_putt_after_distance_16_1` INTEGER DEFAULT 0,-- 184
    `hole_putt_after_distance_16_2` INTEGER DEFAULT 0,-- 185
    `hole_putt_after_distance_16_3` INTEGER DEFAULT 0,-- 186
    `hole_putt_after_distance_16_4` INTEGER DEFAULT 0,-- 187
    `hole_putt_after_distance_16_5` INTEGER DEFAULT 0,-- 188
    `hole_first_putt_distance_17` INTEGER DEFAULT 0, -- 189
    `hole_putt_after_distance_17_1` INTEGER DEFAULT 0,-- 190
    `hole_putt_after_distance_17_2` INTEGER DEFAULT 0,-- 191
    `hole_putt_after_distance_17_3` INTEGER DEFAULT 0,-- 192
    `hole_putt_after_distance_17_4` INTEGER DEFAULT 0,-- 193
    `hole_putt_after_distance_17_5` INTEGER DEFAULT 0,-- 194
    `hole_first_putt_distance_18` INTEGER DEFAULT 0, -- 195
    `hole_putt_after_distance_18_1` INTEGER DEFAULT 0,-- 196
    `hole_putt_after_distance_18_2` INTEGER DEFAULT 0,-- 197
    `hole_putt_after_distance_18_3` INTEGER DEFAULT 0,-- 198
    `hole_putt_after_distance_18_4` INTEGER DEFAULT 0,-- 199
    `hole_putt_after_distance_18_5` INTEGER DEFAULT 0,-- 200
    `temperature` INTEGER,                       -- 201
    `FC` VARCHAR(255),                           -- 202
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Costs of a round in whole currency units: one row per round.
CREATE TABLE cost (
    `date` VARCHAR(14),                          -- 0
    `fg` INTEGER DEFAULT 0,                      -- 1
    `cm` INTEGER DEFAULT 0,                      -- 2
    `vt` INTEGER DEFAULT 0,                      -- 3
    `ft` INTEGER DEFAULT 0,                      -- 4
    `ba` INTEGER DEFAULT 0,                      -- 5
    `tee` INTEGER DEFAULT 0,                     -- 6
    `tex` INTEGER DEFAULT 0,                     -- 7
    `nrt` INTEGER DEFAULT 0,                     -- 8
    `lg` INTEGER DEFAULT 0,                      -- 9
    `bs` INTEGER DEFAULT 0,                      -- 10
    `ln` INTEGER DEFAULT 0,                      -- 11
    `au` INTEGER DEFAULT 0,                      -- 12
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Detailed shots: one row per shot. A new shot reads 0 in every number and
-- False in every Boolean; its texts are Null until written.
CREATE TABLE Stat_rounds (
    `date` VARCHAR(14),                          -- 0
    `hole` INTEGER DEFAULT 0,                    -- 1
    `before` INTEGER DEFAULT 0,                  -- 2
    `after` DOUBLE PRECISION DEFAULT 0,          -- 3
    `shot_type` VARCHAR(20),                     -- 4
    `stick` VARCHAR(50),                         -- 5
    `beyong_hole` BOOLEAN DEFAULT FALSE,         -- 6
    `missed` BOOLEAN DEFAULT FALSE,              -- 7
    `ts` BOOLEAN DEFAULT FALSE,                  -- 8
    `dz` BOOLEAN DEFAULT FALSE,                  -- 9
    `faireway` VARCHAR(20),                      -- 10
    `penality` VARCHAR(20),                      -- 11
    `shot` INTEGER DEFAULT 0,                    -- 12
    `stickval` INTEGER DEFAULT 0,                -- 13
    `fairval` INTEGER DEFAULT 0,                 -- 14
    `penval` INTEGER DEFAULT 0,                  -- 15
    `shot_type_value` INTEGER DEFAULT 0,         -- 16
    `cal` BOOLEAN DEFAULT FALSE,                 -- 17
    `NORMAL` INTEGER DEFAULT 0,                  -- 18
    `ADDPEN` INTEGER DEFAULT 0,                  -- 19
    `unit` VARCHAR(10),                          -- 20
    `verges` INTEGER DEFAULT 0,                  -- 21
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

CREATE UNIQUE INDEX games_round_key ON games (date);
CREATE UNIQUE INDEX games2_round_key ON games2 (date);
CREATE UNIQUE INDEX cost_round_key ON cost (date);
-- A round's or a hole's shots, and the holes that hold a shot number twice
-- (looked for at each start), read from the index alone.
CREATE INDEX Stat_rounds_date_hole_shot ON Stat_rounds (date, hole, shot);

-- Work tables of the statistics and the scorecard. Column 0 of stats, s_put1,
-- s_put2 and r_card numbers the row as the statistics count it; the programs
-- never write there.

-- Handicap differentials of the last handicap index computation.
CREATE TABLE HAND (
    `hnd` DOUBLE PRECISION,                      -- 0
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Handicap differentials as a report would read them; not used by the program.
CREATE TABLE Cryst_hand (
    `hnd` DOUBLE PRECISION,                      -- 0
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Round statistics: 34 fixed rows. Column 28 holds a number in most rows and
-- a text in row 24.
CREATE TABLE stats (
    `c0` INTEGER,                                -- 0
    `c1` DOUBLE PRECISION,                       -- 1
    `c2` DOUBLE PRECISION,                       -- 2
    `c3` DOUBLE PRECISION,                       -- 3
    `c4` DOUBLE PRECISION,                       -- 4
    `c5` DOUBLE PRECISION,                       -- 5
    `c6` DOUBLE PRECISION,                       -- 6
    `c7` DOUBLE PRECISION,                       -- 7
    `c8` DOUBLE PRECISION,                       -- 8
    `c9` DOUBLE PRECISION,                       -- 9
    `c10` DOUBLE PRECISION,                      -- 10
    `c11` DOUBLE PRECISION,                      -- 11
    `c12` DOUBLE PRECISION,                      -- 12
    `c13` DOUBLE PRECISION,                      -- 13
    `c14` DOUBLE PRECISION,                      -- 14
    `c15` DOUBLE PRECISION,                      -- 15
    `c16` DOUBLE PRECISION,                      -- 16
    `c17` DOUBLE PRECISION,                      -- 17
    `c18` DOUBLE PRECISION,                      -- 18
    `c19` VARCHAR(255),                          -- 19
    `c20` VARCHAR(255),                          -- 20
    `c21` VARCHAR(255),                          -- 21
    `c22` VARCHAR(255),                          -- 22
    `c23` VARCHAR(255),                          -- 23
    `c24` VARCHAR(255),                          -- 24
    `c25` VARCHAR(255),                          -- 25
    `c26` VARCHAR(10),                           -- 26
    `c27` DOUBLE PRECISION,                      -- 27
    `c28` VARCHAR(255),                          -- 28
    `c29` DOUBLE PRECISION,                      -- 29
    `c30` VARCHAR(20),                           -- 30
    `c31` INTEGER,                               -- 31
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Putt statistics, holes by number of putts (rows 1-5) and class of the
-- first-putt distance (columns 1-7): 5 fixed rows.
CREATE TABLE s_put1 (
    `c0` INTEGER,                                -- 0
    `c1` INTEGER DEFAULT 0,                      -- 1
    `c2` INTEGER DEFAULT 0,                      -- 2
    `c3` INTEGER DEFAULT 0,                      -- 3
    `c4` INTEGER DEFAULT 0,                      -- 4
    `c5` INTEGER DEFAULT 0,                      -- 5
    `c6` INTEGER DEFAULT 0,                      -- 6
    `c7` INTEGER DEFAULT 0,                      -- 7
    `c8` VARCHAR(255),                           -- 8
    `c9` VARCHAR(255),                           -- 9
    `c10` VARCHAR(255),                          -- 10
    `c11` VARCHAR(255),                          -- 11
    `c12` VARCHAR(255),                          -- 12
    `c13` VARCHAR(20),                           -- 13
    `c14` VARCHAR(20),                           -- 14
    `c15` VARCHAR(20),                           -- 15
    `c16` VARCHAR(20),                           -- 16
    `c17` VARCHAR(20),                           -- 17
    `c18` VARCHAR(20),                           -- 18
    `c19` VARCHAR(20),                           -- 19
    `c20` VARCHAR(20),                           -- 20
    `c21` VARCHAR(255),                          -- 21
    `c22` VARCHAR(255),                          -- 22
    `c23` VARCHAR(255),                          -- 23
    `c24` VARCHAR(255),                          -- 24
    `c25` VARCHAR(255),                          -- 25
    `c26` INTEGER,                               -- 26
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Putt statistics, putts by class before (rows 1-7) and after (columns 1-7)
-- the putt: 7 fixed rows.
CREATE TABLE s_put2 (
    `c0` INTEGER,                                -- 0
    `c1` INTEGER DEFAULT 0,                      -- 1
    `c2` INTEGER DEFAULT 0,                      -- 2
    `c3` INTEGER DEFAULT 0,                      -- 3
    `c4` INTEGER DEFAULT 0,                      -- 4
    `c5` INTEGER DEFAULT 0,                      -- 5
    `c6` INTEGER DEFAULT 0,                      -- 6
    `c7` INTEGER DEFAULT 0,                      -- 7
    `c8` VARCHAR(255),                           -- 8
    `c9` VARCHAR(255),                           -- 9
    `c10` VARCHAR(255),                          -- 10
    `c11` VARCHAR(30),                           -- 11
    `c12` VARCHAR(255),                          -- 12
    `c13` VARCHAR(255),                          -- 13
    `c14` VARCHAR(255),                          -- 14
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Club statistics: one fixed row per club slot 1-14. Columns 1-9 hold texts,
-- or the number 0 for a slot without shots.
CREATE TABLE stat_sticks (
    `c0` VARCHAR(50),                            -- 0
    `c1` VARCHAR(255),                           -- 1
    `c2` VARCHAR(255),                           -- 2
    `c3` VARCHAR(255),                           -- 3
    `c4` VARCHAR(255),                           -- 4
    `c5` VARCHAR(255),                           -- 5
    `c6` VARCHAR(255),                           -- 6
    `c7` VARCHAR(255),                           -- 7
    `c8` VARCHAR(255),                           -- 8
    `c9` VARCHAR(255),                           -- 9
    `c10` VARCHAR(255),                          -- 10
    `c11` VARCHAR(255),                          -- 11
    `c12` VARCHAR(255),                          -- 12
    `c13` VARCHAR(255),                          -- 13
    `c14` VARCHAR(255),                          -- 14
    `c15` VARCHAR(255),                          -- 15
    `c16` VARCHAR(255),                          -- 16
    `c17` INTEGER,                               -- 17
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Cost statistics: one row per selected round's costs.
CREATE TABLE r_cost (
    `date` VARCHAR(14),                          -- 0
    `fg` INTEGER,                                -- 1
    `cm` INTEGER,                                -- 2
    `vt` INTEGER,                                -- 3
    `ft` INTEGER,                                -- 4
    `ba` INTEGER,                                -- 5
    `tee` INTEGER,                               -- 6
    `tex` INTEGER,                               -- 7
    `nrt` INTEGER,                               -- 8
    `lg` INTEGER,                                -- 9
    `bs` INTEGER,                                -- 10
    `ln` INTEGER,                                -- 11
    `au` INTEGER,                                -- 12
    `c13` VARCHAR(255),                          -- 13
    `c14` INTEGER,                               -- 14
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Scorecard: 2 fixed rows, front nine then back nine.
CREATE TABLE r_card (
    `c0` INTEGER,                                -- 0
    `c1` INTEGER,                                -- 1
    `c2` INTEGER,                                -- 2
    `c3` INTEGER,                                -- 3
    `c4` INTEGER,                                -- 4
    `c5` INTEGER,                                -- 5
    `c6` INTEGER,                                -- 6
    `c7` INTEGER,                                -- 7
    `c8` INTEGER,                                -- 8
    `c9` INTEGER,                                -- 9
    `c10` INTEGER,                               -- 10
    `c11` INTEGER,                               -- 11
    `c12` INTEGER,                               -- 12
    `c13` INTEGER,                               -- 13
    `c14` INTEGER,                               -- 14
    `c15` INTEGER,                               -- 15
    `c16` INTEGER,                               -- 16
    `c17` INTEGER,                               -- 17
    `c18` INTEGER,                               -- 18
    `c19` INTEGER,                               -- 19
    `c20` INTEGER,                               -- 20
    `c21` INTEGER,                               -- 21
    `c22` INTEGER,                               -- 22
    `c23` INTEGER,                               -- 23
    `c24` INTEGER,                               -- 24
    `c25` INTEGER,                               -- 25
    `c26` INTEGER,                               -- 26
    `c27` INTEGER,                               -- 27
    `c28` INTEGER,                               -- 28
    `c29` INTEGER,                               -- 29
    `c30` INTEGER,                               -- 30
    `c31` INTEGER,                               -- 31
    `c32` INTEGER,                               -- 32
    `c33` INTEGER,                               -- 33
    `c34` INTEGER,                               -- 34
    `c35` INTEGER,                               -- 35
    `c36` INTEGER,                               -- 36
    `c37` VARCHAR(255),                          -- 37
    `c38` VARCHAR(20),                           -- 38
    `c39` VARCHAR(20),                           -- 39
    `c40` VARCHAR(20),                           -- 40
    `c41` VARCHAR(255),                          -- 41
    `c42` DOUBLE PRECISION,                      -- 42
    `c43` DOUBLE PRECISION,                      -- 43
    `c44` DOUBLE PRECISION,                      -- 44
    `c45` DOUBLE PRECISION,                      -- 45
    `c46` DOUBLE PRECISION,                      -- 46
    `c47` DOUBLE PRECISION,                      -- 47
    `c48` DOUBLE PRECISION,                      -- 48
    `c49` DOUBLE PRECISION,                      -- 49
    `c50` DOUBLE PRECISION,                      -- 50
    `c51` DOUBLE PRECISION,                      -- 51
    `c52` DOUBLE PRECISION,                      -- 52
    `c53` DOUBLE PRECISION,                      -- 53
    `c54` DOUBLE PRECISION,                      -- 54
    `row_key` INTEGER AUTO_INCREMENT PRIMARY KEY -- key, after every position
);

-- Seed rows.

START TRANSACTION;
INSERT INTO encryp (language) VALUES (0);
INSERT INTO sticknames (`club_name_1`, `club_name_2`, `club_name_3`, `club_name_4`, `club_name_5`, `club_name_6`, `club_name_7`, `club_name_8`, `club_name_9`, `club_name_10`, `club_name_11`, `club_name_12`, `club_name_13`, `club_name_14`)
    VALUES ('Driver', '3 Wood', '5 Wood', '3 Iron', '4 Iron', '5 Iron', '6 Iron', '7 Iron', '8 Iron', '9 Iron', 'Pitch Wedge', 'Sand Wedge', 'Lob Wedge', 'Putter');
INSERT INTO sticks () VALUES ();
INSERT INTO stats (c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15, c16, c17, c18, c27, c28, c29) VALUES
    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (27, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO s_put1 (c0) VALUES (1), (2), (3), (4), (5);
INSERT INTO s_put2 (c0) VALUES (1), (2), (3), (4), (5), (6), (7);
INSERT INTO stat_sticks (c0, c1, c2, c3, c4, c5, c6, c7, c8, c9) VALUES
    ('Driver', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('3 Wood', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('5 Wood', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('3 Iron', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('4 Iron', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('5 Iron', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('6 Iron', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('7 Iron', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('8 Iron', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('9 Iron', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('Pitch Wedge', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('Sand Wedge', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('Lob Wedge', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('Putter', 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO r_card (c0) VALUES (1), (2);
COMMIT;
