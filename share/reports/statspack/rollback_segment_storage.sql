--| Size of each rollback segment at the end snapshot, in bytes: its current size, the average
--| active extent size, the OPTIMAL size (0 when not set) and the largest size it has reached. A
--| largest size far above OPTIMAL, with shrinks in the activity report, means it keeps growing and
--| shrinking back.
select usn,
       rssize "Segment Size (bytes)",
       aveactive "Avg Active (bytes)",
       optsize "Optimal Size (bytes)",
       hwmsize "Maximum Size (bytes)"
  from stats$rollstat
 where snap_id = :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by usn
