--| The buffer cache advisory at the end snapshot: for each buffer pool, the physical reads Oracle
--| estimates it would do at a range of other cache sizes (size factor 1 is the current size). Where
--| the estimated reads flatten out a larger cache gains little; where they climb steeply just below
--| the current size, the pool must not shrink.
select name,
       block_size "Block Size",
       size_for_estimate "Cache Size (MB)",
       size_factor "Size Factor",
       buffers_for_estimate "Buffers",
       estd_physical_read_factor "Estd Phys Read Factor",
       estd_physical_reads "Estd Physical Reads"
  from stats$db_cache_advice
 where snap_id = :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by name, block_size, size_for_estimate
