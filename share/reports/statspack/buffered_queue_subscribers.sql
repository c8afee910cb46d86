--| The 10.1 repository keeps no per-subscriber queue counters, so this shows the subscribers it does
--| record: the propagations that dequeue from each local queue, with the messages and bytes they took
--| between the two snapshots. Apply processes, the other subscribers, are in Streams Apply.
select s.subscriber,
       s.queue "Queue",
       'PROPAGATION' "Subscriber Type",
       s.msgs "Messages Dequeued",
       decode(t.secs, 0, 0, round(s.msgs / t.secs, 2)) "Dequeued per Second",
       s.bytes "Bytes Dequeued"
  from (select e.dblink || ' (' || e.queue_schema || '.' || e.queue_name || ')' subscriber,
               e.queue_schema || '.' || e.queue_name queue,
               decode(sign(e.total_msgs - nvl(b.total_msgs, 0)), -1,
                      e.total_msgs, e.total_msgs - nvl(b.total_msgs, 0)) msgs,
               decode(sign(e.total_bytes - nvl(b.total_bytes, 0)), -1,
                      e.total_bytes, e.total_bytes - nvl(b.total_bytes, 0)) bytes
          from stats$propagation_sender e, stats$propagation_sender b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.queue_schema(+) = e.queue_schema
           and b.queue_name(+) = e.queue_name
           and b.dblink(+) = e.dblink) s,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual) t
 order by s.msgs desc, s.subscriber
